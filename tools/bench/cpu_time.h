// The calling thread's own CPU time, which a busy machine leaves alone: time in which the thread waited for a
// core is not counted.
#pragma once

namespace bench {

double ThreadCpuMs();

}  // namespace bench
