#pragma once
// What a YSort hands its children while it fills its depth-sorted list: the
// list, and the program every sorted sprite without one of its own draws
// with (object lighting at the levels that light objects), so that the
// sorted sprites keep to one program and batch.
#include <memory>

#include "engine/video/depth_sort.hpp"
#include "engine/video/shader.hpp"

struct SortContext {
    eng::DepthSort& list;
    std::shared_ptr<eng::ShaderProgram> material;
    const std::shared_ptr<eng::ShaderProgram>& pick(const std::shared_ptr<eng::ShaderProgram>& own) const {
        return own ? own : material;
    }
};
