// The invoices and credit notes to receive or to issue, without windows: the twelve natures and their parameters,
// the account ranges, the line record the windows and the entry forms exchange, the lines of FAC_ECRITURE built
// from an entry line and stored, the HT total per VAT rate the VAT reconciliation asks of the accrual assistants,
// and the year-end entry of one nature (HT, VAT and TTC lines of each selected line, reversed, in the revision
// journal). Only the lines of the period the revision date lies in (FAC_REV_NP1) are seen. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

// The range of index 1 to 5; EGestion for any other index.
const TFourchette& FourchetteFacture(int32_t Index);

// The parameters of one nature.
struct TParamAssistant {
  TCodeORI CodeORI = coImmobilisation;
  std::string Code, Fct, Titre;
  bool TTCAuCredit = false, Extourne = false;
  int32_t NatureJournal = 0;
  std::string CptTVA, CptTTC, TypeTiers;
  int32_t FiltreHT = 0, FiltreTiers = 0;
  std::string NomTIQR;
};
// The nature of that exact code, its rights code and title from the catalogue; an empty record (Code empty)
// for an unknown code.
TParamAssistant ObtenirParamAssistant(const std::string& Code);
// The reference of a nature's entry: "ORI_" and the code.
std::string ReferenceFacture(const TParamAssistant& Param);
// The annex kind passed with the TTC line; false for the natures of sums due.
bool AnnexeNatureFacture(TCodeORI CodeORI, TAnnexeORI& Annexe);

// The VAT rate a new line of the nature starts with (FAC_NATURE_ECRITURE_VERS2); 0 without a row.
Currency LireTauxTVANature(const std::string& Code);
void EcrireTauxTVANature(const std::string& Code, Currency Taux);

// The HT total of an assistant's items of that VAT code and rate in the current period: the invoice and credit
// natures "FAR", "AAR", "FAE", "AAE" (the lines of the code, else those of the rate without a code), the doubtful
// receivables of that kind (their lines dated on or before the revision date), the prepaid charges and products;
// 0 for any other assistant.
Currency CalculerTotalHTORIParTVA(int32_t CodeORI, const std::string& CodeTVA, bool TypeCreance, Currency Taux);

// One line of the assistant.
struct TypeEnregEcriture {
  std::string TitreFenetre, LibelleEcr, CptTTC, CptTVA, CptHT, LibTiers, CodeTVA, SecN1, SecN2, SecN3, CrCode, EcrGed,
      EcrGedNM1;
  Currency TauxTVA, MtTTC, MtTVA, MtHT;
  char MonnaieEcr = 'E';
  bool Transferer = true, RevNp1 = false;
  std::string NatureEcr;
  int32_t NumeroEcr = -1;
  TDateTime DateEcr = 0, DateTVAValid = 0;
  std::string TypeTiers;
  int32_t EcrCode = 0, LeCode = 0;
};

// A new line of the nature built from one entry line (EGestion when the line or its account is unknown).
TypeEnregEcriture PreparerEnreg(int32_t LeCode, const TParamAssistant& Param);
// A new manual line of the nature.
TypeEnregEcriture InitialiserNouvelleLigne(const TParamAssistant& Param);
// The stored line of that code as a line (EGestion "Elément introuvable !" when none).
TypeEnregEcriture LireLigne(int32_t FacCode, const TParamAssistant& Param);
// Stores the line (appended when NumeroEcr is -1 or unknown); a line without any amount is stored unselected.
// Rafraichir: the line's rate becomes the nature's. Returns FAC_CODE.
int32_t EnregistrerLigne(const TypeEnregEcriture& Enreg, bool Rafraichir);

// What a nature's line is called in the unlink question: "l'avoir" for a code beginning with "A", "la facture"
// with "F", "la somme" otherwise.
std::string LibelleLienFacture(const std::string& Code);
// The document link of the line FacCode for the revised year ("GED;" and the number, empty: none): FAC_GED_NP1
// in N+1, FAC_GED otherwise.
void EnregistrerLienGEDFacture(int32_t FacCode, const std::string& Lien);

// The class of an entry line's account for the copy: 1 supplier ("40", "F"), 2 customer ("41", "C"), 3 VAT ("445"),
// 4 charge or fixed asset ("6", "2"), 5 product ("7"), 0 any other.
int32_t ClasseCompteLigne(const std::string& Compte);
// The copy of the entries found after the revision date into lines of the nature: an entry of 2 or 3 lines of a
// known profile gives one line (refused when its HT account lies outside the nature's range), any other entry of
// 3 lines or more one line per line within CptDeb..CptFin (empty bounds: the nature's HT range). CompteTransfert
// is the TTC account of the lines. The copy runs in the wait window "Importation des écritures.", one step per
// entry; the range warning once at the end, the window closed; the number of lines stored.
int32_t CopierEcrituresApresRevision(const TParamAssistant& Param, const std::vector<int32_t>& Ecritures,
                                     const std::string& CompteTransfert, std::string CptDeb, std::string CptFin);

// The pending entry of the nature in Gen: the number of rows read (every row of the nature for a
// reconciliation, the selected ones otherwise); -1 when the revision settings are not valid. With a wait window:
// its maximum three steps a row, its text each row's third party, one step for each of the row's three lines.
int32_t PreparerEcritureFacture(TGenererEcritureAssistant& Gen, const TParamAssistant& Param, bool Rapprochement,
                                TAttente* Attente = nullptr);
// The generation run of a nature: the entry prepared in the wait window "Traitement en cours...", then previewed,
// reconciled or generated once it is closed. A failure while preparing is reported by the wait window, which then
// raises the silent abort (EAbort). GenAuto: no preview, the result returned (null interactively or when there is
// nothing to generate).
std::unique_ptr<TORIGenRetour> GenererEcritureFacture(const TParamAssistant& Param, bool Rapprochement, bool GenAuto,
                                                      bool SaisieAnaAuto);

}  // namespace kel
