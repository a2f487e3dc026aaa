// What the guide window shows of a question besides its row: the question's definition (title, statement,
// cycle, account root and its label), and the letter paragraphs the question offers each notes recipient
// (QUESTION_LETTRE of both guides, the personal text of a paragraph preferred to the standard one), gathered in
// the temporary TMP_REGROUP_LETTRE of DB_TEMP as the questions are shown. "#REF_BIBLIO" is the recipient code of
// the question's reference library. Main thread, the guide databases and the commons open.
#pragma once

#include <string>
#include <vector>

namespace kel {

struct TQuestionAffichee {
  std::string Titre, Enonce;  // QUE_TITRE, QUE_NOTE as stored (rich text)
  std::string Cycle;          // the row's cycle, or the accounting module's "other" cycle when the row has none
  std::string Compte;         // QUE_CPT
  std::string Libelle;        // RR_LIB of the root in the dossier's reference chart, else CYC_LIB of the cycle
};

// The definition of the personal guide when it has exactly one row for the codes, else the standard guide's.
TQuestionAffichee LireQuestionAffichee(const std::string& Chapitre, const std::string& Question,
                                       const std::string& CycleLigne);

extern const char* const CodeRefBiblio;  // "#REF_BIBLIO"

class TRegroupementLettres {
public:
  // TMP_REGROUP_LETTRE dropped and made anew, empty.
  static void Preparer();
  // The recipients having paragraphs for the question (each once, personal guide first); the paragraphs not yet
  // gathered are copied into TMP_REGROUP_LETTRE from the personal LETTRE, else the standard one, else left out.
  static std::vector<std::string> ChargerQuestion(const std::string& Chapitre, const std::string& Question);
  // LET_TXT of the gathered paragraphs of recipient Dn for the question, in the order of QUESTION_LETTRE
  // (personal guide, then the standard guide's other pairs).
  static std::vector<std::string> Paragraphes(const std::string& Chapitre, const std::string& Question,
                                              const std::string& Dn);
};

}  // namespace kel
