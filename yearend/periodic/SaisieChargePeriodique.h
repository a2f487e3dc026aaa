// The entry of one periodic item without windows: the item record the windows exchange, the texts of each kind,
// the label a new item opens with, the check of its two date texts, its prorata and amount seen from the
// revision date, its storing in CHARGE_PERIODIQUE, and the previous-year items an entry line of an account may
// take over (periodic ones and prepaid or accrued ones) with the label the taken item gets. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

// What the choice of previous-year items lists.
enum TTypeCharge : uint8_t { tcConstateAvance, tcPeriodique };

// One periodic item as the windows carry it.
struct TypeEnregChargePeriodique {
  int32_t Tmp_Code = -1;
  int32_t Cper_Code = -1;
  int32_t Le_Code = -1;
  int32_t Daaid = 0;
  int32_t Daaid_2 = 0;
  std::string Compte, CptRegul, LibelleEcriture, Tmp_Piece;
  Currency Montant, MontantConstateAvance, ProvNm1;
  TProrata Prorata;
  TDateTime Tmp_Date = 0, DateDebut = 0, DateFin = 0;
  bool Cocher = true, Generer = false, TmpSepRev = false, MontantNonModifiable = false;
  TTypeChargePeriodique TypeCharge = tcpAucun;
};

struct TLigneEcriture;

// The periodic item an entry line of Annee/Mois offers: false when the line's net (debit minus credit, rounded) is 0
// or its account begins with neither "6" nor "7". A charge's amount is debit minus credit, a product's credit minus
// debit. The line's item (by CperCode when the line has no code yet, else by kind, account and line) gives its
// code, label, dates, prorata and computed amount; without exactly one, a new item on the line's label. The
// regularisation account: the item's own in the detailed layout, else the account's, else the dossier's.
bool ChargePeriodiqueDeLigne(int32_t Annee, int32_t Mois, int32_t CperCode, const TLigneEcriture& Ligne, bool MtnNonModifiable,
                             TypeEnregChargePeriodique& Charge);

// The texts of a kind; null for tcpAucun.
struct TTextesChargePeriodique {
  const char* Mots;          // of the caption, after "Saisie " or "Modification "
  const char* TitreMontant;  // of the computed amount
  const char* TitreRegul;    // of the regularisation account's group
  const char* ColonneDefaut; // of CHARGE_PARAM_COMPTE, the chooser's default account
  const char* Prefixe;       // of a new item's label
};
const TTextesChargePeriodique* TextesChargePeriodique(TTypeChargePeriodique Type);

// "Saisie d'une charge ..." for a new item (Cper_Code -1), "Modification ..." otherwise.
std::string TitreSaisieChargePeriodique(const TypeEnregChargePeriodique& Enreg);
// The label shown: a new item's gets the kind's prefix unless it already holds it somewhere; an existing
// item's is unchanged.
std::string LibelleSaisieChargePeriodique(const TypeEnregChargePeriodique& Enreg);

// The check of the two date texts as the masks show them ("  /  /    " when empty).
enum TChampDateCharge : uint8_t { cdcAucun, cdcDebut, cdcFin };
struct TControleDatesCharge {
  bool Valide = false;
  TChampDateCharge Champ = cdcAucun;  // the field at fault
  std::string Message;                // its warning
  TDateTime Debut = 0, Fin = 0;       // the period read (0 and 0 for a linked item without dates)
};
// A date text is checked unless the item has a line and the text is empty. A linked item without dates is
// valid; one with a single date is refused as an invalid date (its period cannot be read). Accrued kinds may
// not start after the revision date; the start may not be after the end.
TControleDatesCharge ControlerDatesChargePeriodique(const TypeEnregChargePeriodique& Enreg, const std::string& TexteDebut,
                                                   const std::string& TexteFin);
// Whether the mask's text is empty.
bool DateChargeVide(const std::string& Texte);
// The date of a mask's text; 0 when it does not convert.
TDateTime DateTexteCharge(const std::string& Texte);

// Prorata (from the revision date and the line's date Tmp_Date) and computed amount of the item for the period.
void CalculerChargePeriodique(TypeEnregChargePeriodique& Enreg, TDateTime Debut, TDateTime Fin);

// The third-party roots the regularisation choosers also offer for the accrued kinds (none for the others).
std::vector<std::string> FiltreComptesTiers(TTypeChargePeriodique Type);

// Stores the item: appended when Cper_Code is -1, else the row of that code edited (nothing written when it is
// gone). Returns the item's code (the new one for an appended row).
int32_t EnregistrerChargePeriodique(const TypeEnregChargePeriodique& Enreg);

// One previous-year item an entry line may take over.
struct TChoixCharge {
  int32_t Code = -1;
  std::string Libelle;
  Currency ProvNM1;
  TDateTime DateDeb = 0, DateFin = 0;
  Currency Pourcentage;
  int32_t Divise = 0, Diviseur = 0;
};
// The account's items of the kind that hold a previous-year amount and have neither line nor typed amount.
std::vector<TChoixCharge> ChargesAChoisir(TTypeCharge Type, const std::string& Compte);
// The caption of the choice: "PCA N-1 à sélectionner pour PCA au <revision date>" for an account not beginning
// with "6", "CCA ..." otherwise.
std::string TitreChoixCharge(const std::string& Compte);
// The periodic item that takes over the previous-year item Choix for the line Charge: its code, its dates, and
// its label (the item's for an account not beginning with "6" or a line without label, else "CCA - " and the
// line's label).
TypeEnregChargePeriodique ChargeChoisie(const TypeEnregChargePeriodique& Charge, const TChoixCharge& Choix);

}  // namespace kel
