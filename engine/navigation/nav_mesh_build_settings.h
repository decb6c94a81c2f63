// NavMeshBuildSettings: the agent size one navigation mesh is built for (one mesh per agent type).
#pragma once

namespace engine {

struct NavMeshBuildSettings {
  int agentTypeID = 0;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;   // highest step an agent walks up
  float agentSlope = 45.0f;  // steepest walkable slope, degrees
};

}  // namespace engine
