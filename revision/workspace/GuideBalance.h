// The questions of the revision guide generated for the exercise end, as the revision window's guide page lists
// them, without the window: the rows of one cycle or of every cycle ("*") in the order chosen, only the
// unanswered ones when questions with a visa are avoided, with the counters under the grid; each row with its
// question's account, text and letter markers read from the firm's personal guide first, then from the standard
// one; the questions that have documents. Main thread, the dossier and the guide databases open.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// "Oui" for "O", "Non" for "N", "S/O" for "S", empty for anything else.
std::string VisaGuideAffiche(const std::string& Visa);
// The plain text of the title, then of the statement, each trimmed and, when not empty, followed by two line
// breaks.
std::string TexteQuestionGuide(const std::string& TitreRiche, const std::string& NoteRiche);

struct TQuestionGuideBalance {
  int32_t GrCode = 0;
  std::string Cycle, Chapitre, Question;
  std::string Visa;           // as shown ("Oui", "Non", "S/O" or empty)
  std::string Collaborateur;  // shown only with a visa
  bool Reponse = false;       // an answer is written (one trailing NUL dropped)
  std::string TexteReponse;   // its plain text
  // From the question's definition; empty and false when neither guide defines it.
  bool Definie = false;
  std::string Compte, Texte;
  bool Bibliographie = false;  // a letter paragraph for "#REF_BIBLIO"
  bool Destinataire = false;   // a paragraph for another recipient
};

struct TGuideBalance {
  int32_t GenCode = 0;  // 0 without a generation for the exercise end
  std::vector<TQuestionGuideBalance> Questions;
  int32_t NbQuestionsCycle = 0;  // the cycle's questions before the visa filter
  int32_t NbQuestionsTotal = 0;  // the generation's (the cycle's own count for "*")
};

// TriQuestion false: by cycle, order, chapter and question; true: by cycle and question number.
TGuideBalance ChargerGuideBalance(TDateTime FinExercice, const std::string& Cycle, bool TriQuestion, bool EviterVisa);
// The GR_CODE of the questions that have documents.
std::set<int32_t> QuestionsGuideAvecDocuments();

}  // namespace kel
