// getpid() for programs run under Node: the Node process's own id, so that parallel test
// processes name distinct temporary folders.
#include <emscripten.h>
#include <unistd.h>

extern "C" pid_t getpid(void) { return EM_ASM_INT({ return process.pid; }); }
