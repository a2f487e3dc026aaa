// The questions of the personal guide and of the standard guide merged into TMP_REGROUP_QUESTION of the temporary
// database (DB_TEMP), made anew by each run: a personal row replaces the standard row of the same chapter and
// question (ORIGINE tells the guide a row comes from). With InitDepart, DEPART marks the questions that start a
// chain (no question of the table names their code as a follow-up, whatever its chapter) and AVEC_SOUS_QUESTION
// those whose first follow-up after "yes" or "no" is set. Main thread, the guide databases open.
#pragma once

#include <string>

namespace kel {

class TRegroupQuestion {
public:
  // Empty: every chapter; a chapter, with a question or not (a question alone is ignored).
  std::string Chapitre, Question;
  bool InitDepart = false;

  void Executer();
};

}  // namespace kel
