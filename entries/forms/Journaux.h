// The journals of the open dossier (table JOURNAL of DB_D_COMPTA) as their master window handles them, without
// its widgets: the captions of natures and of the columns its chooser shows, what each "D" currently stands for
// (the "Param. niveaux" panel), the checks before a journal row is posted, its copy in the dossier's web copy, the
// account ranges of its choosers, and the deletion of a journal with what points at it.
//
// The web copy's statements carry every value as a literal (texts escaped, the rate a money literal, the nature
// and node as integers). A deletion moves the prior-exercise entries and deletes the row in one level of the
// store, so that a declined or failed deletion moves nothing. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kel {

class TMemTable;
class TKELTable;

// The radio captions of the natures 0 to 5, and the chooser's "Type" texts; empty outside 0..5.
std::string LibelleNatureJournal(int32_t Nature);
std::string TypeNatureJournal(int32_t Nature);
// The chooser's "Der. saisie": month and year as "%.2d/%.4d", empty for month 0.
std::string DerniereSaisieJournal(int32_t Mois, int32_t Annee);
// The window's caption after " - ": the code, then " (mm/yyyy)" when a month was keyed.
std::string TitreJournal(const std::string& Code, int32_t Mois, int32_t Annee);

// What "D" stands for, option by option: the dossier's value and the firm's, as the panel writes them.
struct TNiveauOption {
  std::string Dossier, Cabinet;
};
struct TNiveauxJournal {
  TNiveauOption Echeances, NumFacture, Quantites, RechercheCompte, TVA, RazLibelle, RazCompte, DupIntitule, AutoDupLibelle;
};
// EGestion "Le cabinet n'est pas présent dans la table !" without the open firm's row.
TNiveauxJournal NiveauxParametresJournal();

// The state of the column settings of a journal: its own list (not empty, not the default) or the firm's.
struct TEtatColonnesJournal {
  std::string Ligne1, Ligne2, Ligne3;
  bool Gras = false;
};
TEtatColonnesJournal EtatColonnesJournal(const std::string& ParSaisie);

// Frequent account 0 may not begin with "00".
inline constexpr const char* MessageCompteFrequent0 = "Le compte fréquent 0 ne peut pas commencer par 00 !";
bool CompteFrequent0Valide(const std::string& Compte);

// The range the account chooser offers for frequent account Numero (0 to 9; -1 for the VAT account): for account
// 0 of a treasury journal "51" to "53" and as many "9" as the account length minus 2 (11 when unknown), otherwise
// "1" to "F" and twelve "z".
void FourchetteCompteJournal(int32_t Numero, int32_t Nature, int32_t LongueurCompte, std::string& Debut, std::string& Fin);

// Before the current row of Journal is posted (the question asked when its nature and mode call for it): false when
// the post is abandoned (Cancel), the edit staying pending. Otherwise the row is completed: the mode "B" on No, the
// revision journal's nature forced back to 5 (with its warning), LE_FACTURE put in its column list for a purchase or
// sales journal of a dossier that numbers invoices, and JNL_IVOLTA for a new row.
bool PreparerValidationJournal(TMemTable& Journal, bool NouvelleLigne);
// After the row is posted: its copy into the web copy's JOURNAL (an UPDATE when the code is there, else an INSERT),
// when the web copy is connected.
void CopierJournalWeb(const TMemTable& Journal);

// The journal has entries in the current exercise / in prior exercises.
bool JournalAEcritures(const std::string& Code);
bool JournalAEcrituresAnterieures(const std::string& Code);
// The journals a deleted journal's prior-exercise entries may go to: those of its nature or of nature 4, other than
// it (code, label), in code order.
struct TJournalCandidat {
  std::string Code, Libelle;
};
std::vector<TJournalCandidat> JournauxDeTransfert(const std::string& Code, int32_t Nature);

// The deletion of the current row of Table (the journal Code), after the checks: another collaborator connected
// (the connected-users check shows its warning), current-exercise entries ("Il est impossible de supprimer ce
// journal car il contient des écritures !"), prior-exercise entries without a journal to take them. ChoisirTransfert
// is asked for the journal that takes the prior-exercise entries (empty: the deletion stops), Confirmer deletes the
// row after its question (false: declined). The entries are moved and the row deleted in one level of the store;
// then the web copy's row (when neither of its entry tables uses the code), the commons' banks of the firm and
// dossier that pointed at it, and the dossier's revision journal when it was that one. True when deleted.
bool SupprimerJournal(TKELTable& Table, const std::string& Code,
                      const std::function<std::string(const std::vector<TJournalCandidat>& Candidats)>& ChoisirTransfert,
                      const std::function<bool()>& Confirmer);

}  // namespace kel
