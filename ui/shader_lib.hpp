#pragma once
// The world's shader programs by name ("water", "flat_shadow", ...), read
// once from the shaders folder beside the assets folder. Each material is an
// instance with its own uniforms over the shared sources. A missing file is
// logged once and gives no material, so the thing draws plainly.
#include <map>
#include <memory>
#include <string>

#include "engine/video/shader.hpp"

class ShaderLib {
public:
    // A new material of the program; null when its file is missing.
    static std::shared_ptr<eng::ShaderProgram> material(const std::string& name);
    // The folder the programs are read from.
    static std::string dir();
    // Forget what was read (tests that change the assets folder).
    static void clear();

private:
    static std::map<std::string, std::shared_ptr<eng::ShaderProgram>>& cache();
};
