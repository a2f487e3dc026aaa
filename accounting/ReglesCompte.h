// The rules of the account window that need no window: the defaults of a new account, which tabs and boxes
// an account shows, the VAT columns that do not apply to it, the accounts offered as its excluding-VAT
// account or its collective, and the checks of its collective and substitution root. Each takes the account's
// code and the dossier's settings it depends on, so that the window and the VAT-settings grid share them.
#pragma once

#include <string>
#include <vector>

namespace kel {

// "O" when the code is a customer or supplier code or begins with 401 or 411, else "N".
std::string LettrableParDefaut(const std::string& Code);

// The label of the longest reference root (6 characters down to 2) that begins the code, in the commons'
// reference roots (those of the 2025 chart when the dossier uses it); empty when none.
std::string LibelleRacineReference(const std::string& Code);

// The collective may carry the account: "41 ..." only a customer code, "40 ..." only a supplier code, any
// other collective a code it begins (compared up to its first blank); none at all always.
bool CollectifCompatible(const std::string& Compte, const std::string& Collectif);
// The collective is offered by the chooser for the account: customer collectives ("41 ...") to customers,
// supplier collectives ("40 ...") to suppliers, and to a general account a collective of neither kind whose
// first word begins the account's code. The codes "40" and "41" themselves never.
bool CollectifPropose(const std::string& Compte, const std::string& Collectif);

// The columns of the VAT settings of an account, in the order of the VAT-settings grid.
enum TColonneTVA {
  ctvaCode = 0,
  ctvaLibelle,
  ctvaCompteHT,
  ctvaMultiHT,
  ctvaCodeTVA,
  ctvaAutoliquidation,
  ctvaTypeTVA,
  ctvaCA3,
  ctvaCA12,
};
// The ";"-separated root lists of the VAT settings the VAT columns depend on.
struct TRacinesTVA {
  std::string TTC;        // accounts kept inclusive of tax
  std::string Inv6;       // class-6 accounts treated as investments
  std::string Franchise;  // purchases under franchise
};
// The column does not apply to the account (the window hides it, the grid greys it). IntraComm is the
// account's reverse-charge flag. EGestion "Colonne non gérée !" for the several-accounts column or any
// column outside the list.
bool ColonneTVACompteBloquee(int Colonne, const std::string& Code, bool IntraComm, const TRacinesTVA& Racines);

// The account has VAT settings at all: a third party, an income, expense or fixed-asset account, a periodic
// spreading account, a customer or supplier advance, or a tax-inclusive root. Never for an empty code.
bool OngletTVAVisible(const std::string& Code, const std::string& RacinesTTC);
// The roots of the accounts offered as the excluding-VAT account: for a tax-inclusive account 6, 7, 20, 21,
// 4886, 4887; for a customer 7 and 4887; for any other 6, 20, 21, 4886.
std::vector<std::string> RacinesComptesHT(const std::string& Code, bool CompteTTC);
// The condition on COMPTE for those accounts, non-collective, in the SQL of the dossier's store.
std::string ConditionComptesHT(const std::vector<std::string>& Racines);
// The hint of the several-excluding-VAT-accounts button for n accounts.
std::string IndicationMultiHT(int n);

// The settings of the open dossier the visibility rules read, filled by the caller once per display.
struct TContexteCompte {
  bool GestionEcheances = false;     // due dates managed
  bool GestionQuantites = false;     // quantities managed
  bool DepensesRecettes = false;     // income-and-expense dossier (DAS2)
  bool Relances = false;             // customer reminders managed
  bool ImmoAuto = false;             // fixed assets generated from invoices, with the progress service active
  std::string PlanReference;         // the dossier's reference chart
};

// "Ne pas conserver le détail RAN": for a letterable account whose code does not begin with 6, 7, F or C.
bool DetailRANVisible(const std::string& Code, bool Lettrable);
// The due-date plan box: customer and supplier codes, and codes beginning with 401 or 411, in a dossier
// managing due dates.
bool PlanEcheanceVisible(const std::string& Code, const TContexteCompte& Contexte);
// The fees-return box: codes beginning with 61, 62, 604 or 7069 in an income-and-expense dossier.
bool CaseDAS2Visible(const std::string& Code, const TContexteCompte& Contexte);
// The stock button: codes beginning with 31 to 38, or 30 under the agricultural chart "AGR".
bool CompteStock(const std::string& Code, const std::string& PlanReference);
// The quantity tab: a code of class 1 to 9 in a dossier managing quantities.
bool OngletQuantiteVisible(const std::string& Code, const TContexteCompte& Contexte);
// The reminder tab: a customer code in a dossier managing reminders.
bool OngletRelanceVisible(const std::string& Code, const TContexteCompte& Contexte);
// The fixed-asset tab: codes of classes 20 to 27 while fixed assets are generated automatically.
bool OngletImmoVisible(const std::string& Code, const TContexteCompte& Contexte);
// The budget box: codes of classes 6 and 7, given the right and budgets in the dossier.
bool BudgetVisible(const std::string& Code, bool Droit, bool GestionBudget);
// A root of the categories (CAT_RACINES, roots separated by ";" or ",") begins the code.
bool EstPosteRacines(const std::string& Code, const std::vector<std::string>& RacinesCategories);
// EstPosteRacines over the categories of the dossier's reference chart (CATEGORIE of the firm's accounting).
bool EstPoste(const std::string& Code);
// A letter of the free field's account kinds ("C" expense, "P" income, "B" balance sheet) matches the code.
bool ChampLibreConcerne(const std::string& TypesComptes, const std::string& Code);
// The next reminder level shown for CPT_NIV_REL: its list position (0 for level 0 or 1, 9 for "Sans
// relance"), and the stored level of a list position.
int PositionNiveauRelance(int Niveau);
inline int NiveauRelancePosition(int Position) { return Position + 1; }

}  // namespace kel
