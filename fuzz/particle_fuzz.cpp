// Particle plists: a system made from the file (naming a texture it can have) and run for
// a few seconds of frames, so every value read goes through the simulation. Particle files
// are kept once read, so the engine forgets each input after its run.
#include <string>

#include "FuzzGL.h"
#include "FuzzSupport.h"
#include "core/Ref.h"
#include "core/RefPtr.h"
#include "render/ParticleSystemQuad.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    fuzz::setUpGL({"fuzz.png", fuzz::scratchDir() + "fuzz.png"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeInput("particle.plist", data, size);
    {
        const k2d::RefPtr<k2d::ParticleSystemQuad> system = k2d::ParticleSystemQuad::create(path);
        if (system) {
            for (int frame = 0; frame < 10; ++frame)
                system->update(0.2f);
            system->stopSystem();
            system->update(1.f);
            system->resetSystem();
            system->update(1.f / 60);
        }
    }
    k2d::AutoreleasePool::current().drain();
    k2d::ParticleSystemQuad::clearFileCache();
    return 0;
}
