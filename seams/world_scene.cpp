// Finding the world scene among the tree's scenes.
#include "seams/world_scene.hpp"

#include "engine/node/node.hpp"
#include "engine/node/scene_tree.hpp"

WorldScene* WorldScene::of(eng::Node* scene) { return dynamic_cast<WorldScene*>(scene); }

WorldScene* WorldScene::current(eng::SceneTree* tree) { return tree ? of(tree->current_scene()) : nullptr; }
