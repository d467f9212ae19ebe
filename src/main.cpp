#include "app/application.h"
#include "framework/background_threads.h"


int main(int argc, char **argv)
{
    const int code = Application::run(argc, argv);
    // A thread still inside a blocking call (the speech server's connect, a
    // voice pack's unpacking) would run into the static objects that exit()
    // destroys: the process then ends without destroying them.
    if (!BackgroundThreads::settle(std::chrono::seconds(1)))
        BackgroundThreads::endNow(code);
    return code;
}
