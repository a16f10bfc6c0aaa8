// The step runner's and the saving's entry points as the mode machine calls them. Until
// the step runner exists they keep the story where it is: no step starts or advances and
// nothing is saved. The step runner replaces this file. Contract it keeps:
// - RunCurrentStep starts the step at mStepIndex; a Map step, a Level step whose
//   NameState is neither "InitEpisod" nor "CalculateEpisod" and a step of another type go
//   on with NextStep, so that the logic is never left in mode 3 without an episode.
// - A started episode whose IsStartFailed is set has not finished: it is not skipped.
#include "Logic/Logic.h"

int CLogic::RunCurrentStep() { return 0; }

int CLogic::NextStep() {
  ++mStepIndex;
  return RunCurrentStep();
}

void CLogic::CalculateEpisod(int32_t stepIndex) { (void)stepIndex; }

void CLogic::SaveState(int flag) { (void)flag; }
