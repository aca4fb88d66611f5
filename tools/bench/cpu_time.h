// CPU time, of the calling thread or of the whole process. Time spent waiting for a core is not counted, but
// what a busy machine does to the caches and the clock's speed still is: the bench counts costs over a
// reference frame timed beside them for that.
#pragma once

namespace bench {

double ThreadCpuMs();
// All of the process's threads.
double ProcessCpuMs();

}  // namespace bench
