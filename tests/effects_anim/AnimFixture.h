#pragma once
// A game folder with a scene model file, a model file of animation parts and an animation
// description, for the engine's model animations and the effect objects built on them.
//
// anim.qvrm: "body" (a textured quad, x -10..10, z -10..10, placed at (0, 0, 5)) and
// "wing" (an untextured triangle at (20, 0, 0)).
// scene.qvrm: "S_Bird" at (100, 0, 50), "S_Idle" (textured, at (-50, 0, 0)), "S_Pos" at
// (-200, 0, 30), "S_Tile" (a quad at (0, 5, 0)).
// Data/Animation/bird.xml clips:
//   "fly" (body from (0,0,0) to (10,0,20), 90 degrees, scale 2, alpha 0.5 over 1 s; blend 0.5)
//   "rest" (body at (0,0,100), 2 s long)
//   "flap" (body and wing, 0.5 s)
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>

#include "qvrgame/GameCore.h"
#include "effects_support/EffectFiles.h"
#include "support/TempGameFixture.h"

namespace animtest {

inline const char* kAnimModels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Models>
  <Model Name="body" Transform="1 0 0 0  0 1 0 0  0 0 1 0  0 0 5 1">
    <SubMesh Texture="body.tga" Vertices="4" Indices="6">
      <Positions>-10 0 10  10 0 10  10 0 -10  -10 0 -10</Positions>
      <UV>0 0  1 0  1 1  0 1</UV>
      <Indices>0 1 2  0 2 3</Indices>
    </SubMesh>
  </Model>
  <Model Name="wing" Transform="1 0 0 0  0 1 0 0  0 0 1 0  20 0 0 1">
    <SubMesh Vertices="3"><Positions>0 0 0  5 0 0  0 0 5</Positions></SubMesh>
  </Model>
</Models>)";

inline const char* kSceneModels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Models>
  <Model Name="S_Bird" Transform="1 0 0 0  0 1 0 0  0 0 1 0  100 0 50 1">
    <SubMesh Vertices="3"><Positions>0 0 0  1 0 0  0 0 1</Positions></SubMesh>
  </Model>
  <Model Name="S_Idle" Transform="1 0 0 0  0 1 0 0  0 0 1 0  -50 0 0 1">
    <SubMesh Texture="idle.tga" Vertices="3"><Positions>0 0 0  8 0 0  0 0 8</Positions></SubMesh>
  </Model>
  <Model Name="S_Pos" Transform="1 0 0 0  0 1 0 0  0 0 1 0  -200 0 30 1">
    <SubMesh Vertices="3"><Positions>0 0 0  1 0 0  0 0 1</Positions></SubMesh>
  </Model>
  <Model Name="S_Tile" Transform="1 0 0 0  0 1 0 0  0 0 1 0  0 5 0 1">
    <SubMesh Vertices="4" Indices="6">
      <Positions>-16 0 16  16 0 16  16 0 -16  -16 0 -16</Positions>
      <UV>0 0  1 0  1 1  0 1</UV>
      <Indices>0 1 2  0 2 3</Indices>
    </SubMesh>
  </Model>
</Models>)";

inline const char* kBirdClips = R"(<?xml version="1.0" encoding="UTF-8"?>
<ModelAnimations>
  <Clip Name="fly" File="anim.qvrm" Blend="0.5">
    <Node Model="body">
      <Key Time="0" Pos="0 0 0"/>
      <Key Time="1" Pos="10 0 20" RotY="90" Scale="2" Alpha="0.5"/>
    </Node>
  </Clip>
  <Clip Name="rest" File="anim.qvrm" Length="2">
    <Node Model="body"><Key Time="0" Pos="0 0 100"/></Node>
  </Clip>
  <Clip Name="flap" File="anim.qvrm">
    <Node Model="body"/>
    <Node Model="wing"><Key Time="0"/><Key Time="0.5" RotY="45"/></Node>
  </Clip>
</ModelAnimations>)";

class AnimFixture : public testsupport::TempGameFixture {
 protected:
  void SetUp() override {
    StartGame("fxanim");
    Write("anim.qvrm", kAnimModels);
    Write("scene.qvrm", kSceneModels);
    Write("body.tga", fxfiles::Tga(2, 2, 0xFF00FF00));
    Write("idle.tga", fxfiles::Tga(2, 2, 0xFFFF0000));
    Write("Data/Animation/bird.xml", kBirdClips);
    ASSERT_GT(fxfiles::LoadTestRenderSettings(*this), 0);
  }
  void TearDown() override { StopGame(); }

  qvrgame::CModelAnimationManager* Manager() { return mCore->GetAnimModelManager(); }
  qvrcore::CRenderSystem* Render() { return mCore->GetRender(); }

  // Parses a Properties element; the document lives in the fixture.
  TiXmlElement* Props(const std::string& xml) {
    mDoc = TiXmlDocument();
    mDoc.Parse(xml.c_str());
    EXPECT_FALSE(mDoc.Error()) << xml;
    return mDoc.RootElement();
  }

  // Runs one frame around draw and answers how many draws it made.
  template <typename F>
  size_t Frame(F draw) {
    EXPECT_EQ(Render()->Clear(), 0);
    EXPECT_EQ(Render()->Begin(), 0);
    draw();
    EXPECT_EQ(Render()->End(), 0);
    size_t draws = 0;
    for (size_t i = 0; i < mDevice->LastFrame().BatchCount(); ++i) draws += Batch(i).draws;
    return draws;
  }
  const platform::SBatch& Batch(size_t i) const { return mDevice->LastFrame().Batches()[i]; }

  TiXmlDocument mDoc;
};

}  // namespace animtest
