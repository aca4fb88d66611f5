// Loads the tables at start-up: the downloaded set if it is switched on and sound, otherwise the packaged
// one. The first scene waits for loadDataExcelCompleted, which is therefore set whatever happens.
#pragma once

#include "core/persistent_singleton.h"

namespace korvane {

class ConfigLoaderInit : public PersistentSingleton<ConfigLoaderInit> {
 public:
  void OnCreated() override;

  bool loadDataExcelCompleted = false;
};

}  // namespace korvane
