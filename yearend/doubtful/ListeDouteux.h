// The list of doubtful customers at work, without windows: which accounts count as customers, the third party of
// a customer account (created when it has none), the addition and removal of a followed customer, the
// candidates to add, the refresh of the list's figures after the customer form, and the question to ask when
// the list closes. The list is the work table of CreerListeTmpCreance. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

// Category "C", or beginning with "416" or "411".
bool EstCompteClientCreance(const std::string& Compte);
// The first third party of the account; when it has none, one created with the first 30 characters of the
// account's label (Cree set). 0 for an account that is not in the chart.
int32_t TiersDuCompteClient(const std::string& Compte, bool& Cree);

enum class TAjoutDouteux { Ajoute, DejaListe, Refuse };
// Adds the third party to the list NomTable and gives it a receivable (not doubtful in N-1) when it has none.
// Refused for an account missing from the chart, not active ("O") or not a customer's. EGestion "Compte "%s"
// non présent dans la balance !" for an account without balance row, before anything is written.
TAjoutDouteux AjouterTiersDouteux(int32_t TierCode, const std::string& NomTable);

struct TCandidatDouteux {
  int32_t TierCode = 0;
  std::string Rs, Compte;
};
// The active customers with a balance row not yet in NomTable, by name: with EviterRevises only those not
// reviewed; with a grouping code only its accounts.
std::vector<TCandidatDouteux> CandidatsDouteux(const std::string& NomTable, bool EviterRevises, const std::string& Regroupement);

// Deletes the receivable of the third party with its lines, and its row of NomTable, in one write block.
void SupprimerTiersDouteux(int32_t TierCode, const std::string& NomTable);
// The allowance or reversal, the selection mark and the type of every row of NomTable, from the receivables.
void MajFiguresListeDouteux(const std::string& NomTable);

enum class TQuestionFermeture { Aucune, CreerEcriture, SupprimerEcriture };
// Closing: after a change with customers listed, whether to create the entry; with none listed and an
// "ORI_RCDO" entry in the books, whether to delete it.
TQuestionFermeture QuestionFermetureListeDouteux(const std::string& NomTable, bool Modification);

}  // namespace kel
