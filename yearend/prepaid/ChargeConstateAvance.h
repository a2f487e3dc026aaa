// The prepaid and accrued items without windows: the four assistants (prepaid charges, prepaid products, charges to
// pay, products to receive) that share CHARGE_CONSTATE_AVANCE, their constants, the item record as the windows
// exchange it, and the generation of the reversing entry of one mode in the revision journal. Only the items of
// the period the revision date lies in (CCA_REV_NP1) are seen. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dossier/context/AssistantsORI.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/periodic/ChargePeriodique.h"

namespace kel {

class TAttente;

// The constants of a mode.
struct TModeConstateAvance {
  TCodeORI CodeORI;
  const char* FctCode;
  const char* Reference;
  const char* Titre;
  const char* TitrePhrase;
  TAnnexeORI Annexe;
  const char* ClasseEdition;
  const char* ColonneRegul;  // of CHARGE_PARAM_COMPTE
};
// Null for tcaIndefinie or a value out of the list.
const TModeConstateAvance* ModeConstateAvance(int32_t Mode);

// One item as the windows exchange it.
struct TypeEnregChargeConstateAvance {
  int32_t NumeroEnreg = -1;
  int32_t EcrCode = -1;
  int32_t LeCode = 0;
  std::string Compte, CptRegul, LibelleEcriture, CodeTVA, SecN1, SecN2, SecN3, CrCode, ECRGed, EcrGedNM1;
  Currency Montant, Pourcentage, MontantConstateAvance, MontantConstateAvanceNM1, TauxTVA;
  bool Cocher = true, Generer = false, RevNp1 = false;
  TTypeConstateAvance Mode = tcaIndefinie;
  TProrata Prorata;
  TDateTime DateTVAValid = 0;
};

// A new item of the mode: the mode's regularisation account, its title, 100 %, selected.
TypeEnregChargeConstateAvance InitialiserEnregCharge(TTypeConstateAvance Mode);
// The stored item of that code (EGestion "Elément introuvable !" when none); a VAT code of the account's when the
// item has none (modes 0 and 1); an item that came from an entry tied to its line when exactly one line matches.
TypeEnregChargeConstateAvance LireEnregCharge(int32_t CcaCode);
// The item an entry line copied from the revision ledger opens on: the stored item NumeroEnreg, or (-1) a new item
// of the mode on the line's account, its |debit - credit| rounded, its label, the line's VAT code and its rate at
// the line's date; either carries the line and its document reference.
TypeEnregChargeConstateAvance EnregChargeDeLigne(TTypeConstateAvance Mode, int32_t NumeroEnreg, int32_t LeCode,
                                                 const std::string& EcrGed);
// Stores the item (appended when NumeroEnreg is -1 or unknown); its code.
int32_t EnregistrerLigne(const TypeEnregChargeConstateAvance& Enreg);

// The pending entry of a mode in Gen: the number of items read; 0 without any (interactively the offer to delete
// the assistant's entry), -1 when the revision settings are not valid (their warning given) or when an item with an
// amount has no regularisation account (an entry run only: the entry would be short of its line); Refus then
// names the items, and interactively their warning is given. Attente: the wait window the run names each item's
// account in ("Traitement en cours <account>"), its bar counting the items.
int32_t PreparerEcritureConstateAvance(TGenererEcritureAssistant& Gen, TTypeConstateAvance Mode, bool Rapprocher,
                                       bool GenAuto, std::string* Refus = nullptr, TAttente* Attente = nullptr);
// The generation run of a mode: the selected items (every item for a reconciliation), one reversing entry under
// the mode's reference. GenAuto: no question and no preview, the result returned (null interactively; not
// generated, with the refusal as its message, when an item lacks its regularisation account). AvecAttente: the
// items read and the entry built in the wait window "Traitement en cours...".
std::unique_ptr<TORIGenRetour> GenererEcritureConstateAvance(TTypeConstateAvance Mode, bool Rapprocher, bool GenAuto,
                                                             bool SaisieAnaAuto, bool AvecAttente = false);

}  // namespace kel
