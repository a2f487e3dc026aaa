// The update steps that work on files rather than rows: the compaction of the base being updated, the
// removal of program files of an older installation, and the removal or renaming of obsolete statement
// layouts and detail files. Each is run by an "EXE=" line with Param the path of the base.
#pragma once

#include "foundation/KELListes.h"

namespace kel {

// Copies the base to "<base>.AOK" (an older copy replaced), then compacts it. The dossier of the base's
// folder must be a dossier of the commons ("Dossier "%s" non trouvé !" otherwise). The dossier's password
// protects it in the program only: the compaction never hands it to the store, so a protected dossier is
// compacted too.
class TCompacterDatabase : public TExecuter {
public:
  void Executer() override;
};

// Deletes the program files of an older installation from the programs folder; each file that cannot be
// deleted (missing or locked) gives the report line "Impossible d'effacer "<path>" !".
class TNettoyerRepExe : public TExecuter {
public:
  void Executer() override;
};

// Deletes two obsolete layouts of the states folder; failures are ignored.
class TMajSupFdpage : public TExecuter {
public:
  void Executer() override;
};

// Deletes an obsolete detail-file model and layout of the states folder, then, in the base's folder, puts
// "OG56_DET3-1_2008.det" in the place of "OG56_DET2-1_2008.det" when the former exists; failures are ignored.
class TMajVreOG56 : public TExecuter {
public:
  void Executer() override;
};

}  // namespace kel
