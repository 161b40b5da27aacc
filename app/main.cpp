#include "engine/core/Log.h"

int main(int argc, char** argv)
{
    engine::Log::Info("Quillory");
    return 0;
}
