// The fees return (DAS2) without windows: the declared year, the seeding of the firm's, the adviser's and the
// approved management centre's third party cards, the payment lines of the year loaded from the treasury journals, the
// check of the stored detail rows against the ledger, the scan of each beneficiary for new lines, the
// VAT-inclusive amount of a line and the totals of a beneficiary. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// A payment line of the declared year, from LIGNE_ECRITURE (current exercise) or HISTO_LIGNE_ECRITURE.
struct TLigneDas2 {
  int32_t Code = 0;     // LE_CODE or HLE_CODE
  int32_t Piece = 0;    // ECR_CODE or HE_CODE
  std::string Compte, Lib, CodeTVA;
  TDateTime Date = 0;
  Currency Debit, Credit;
};

// One beneficiary of the list, as the assistant shows it.
struct TBeneficiaireDas2 {
  int32_t TierCode = 0;
  std::string TierCom;  // "C": firm-wide card; empty: the dossier's card
  std::string Compte, RaisonSociale, Profession;
  Currency Montant;
  TDateTime DateNaissance = 0;
};

// The natures of a payment line and their printed labels; " " is no nature (not declared).
std::string LibelleNatureDas2(const std::string& Nature);

class TDas2 {
public:
  // The opening pass: cards seeded, settings row made and read, declared year, lines loaded, stored rows
  // checked, every beneficiary scanned. Run again after a change of the declared period. Progress (may be
  // empty) receives the texts of the checking steps.
  void Ouvrir(const std::function<void(const std::string&)>& Progression = {});

  int32_t AnneeDeb() const { return FAnneeDeb; }
  int32_t TypePeriode() const { return FTypePeriode; }
  int32_t AdresseDeposant() const { return FAdresseDeposant; }
  int32_t AnneeDeclaree() const { return FAnneeDeb + FTypePeriode; }
  TDateTime Perdeb() const { return FPerdeb; }
  TDateTime Perfin() const { return FPerfin; }
  bool DossierDepRec() const { return FDossierDepRec; }
  // The settings row read again (the row made when missing): period type, filing address, declared year.
  void RelireParametres() { LireParametres(); }
  // The period type stored in the settings row (0 when there is none).
  static int32_t TypePeriodeEnregistre();
  // "DAS2 pour l'exercice " and the declared year.
  std::string Titre() const;

  // The loaded lines, by line code; nullptr when the line is not loaded.
  const TLigneDas2* LigneN(int32_t LeCode) const;
  const TLigneDas2* LigneHisto(int32_t HleCode) const;
  const std::map<int32_t, TLigneDas2>& LignesN() const { return FLignesN; }
  const std::map<int32_t, TLigneDas2>& LignesHisto() const { return FLignesHisto; }

  // Adds the new lines of the beneficiary's account between the two days as fees ("H"); a line already
  // attached to any beneficiary is skipped.
  void RechercherEcrituresTiers(int32_t TierCode, const std::string& TierCom, TDateTime Debut, TDateTime Fin);

  // The VAT-inclusive amount of a loaded line (Histo: an archived line).
  Currency MontantTTC(const TLigneDas2& Ligne, bool Histo, Currency MontantHT) const;
  // Over the detail rows of the beneficiary that carry a nature: the typed amount, else the VAT-inclusive
  // debit (or minus the VAT-inclusive credit) of its loaded line; a line no longer loaded adds nothing.
  Currency CalculerTotalDetail(int32_t TierCode, const std::string& TierCom) const;

  // The beneficiaries of DAS2 in (code, origin) order, with their totals (detail total plus the benefits in
  // kind, allowances and withholding).
  std::vector<TBeneficiaireDas2> Beneficiaires() const;

  // The cards "&Ajouter..." offers, by code then origin: the dossier's cards not yet beneficiaries on an account
  // beginning with "F" or "401" (also "61", "62", "604", "7069" in a receipts-and-expenses dossier), and the
  // firm-wide cards not yet beneficiaries whose account is in the dossier's chart without a dossier card on it.
  std::vector<TBeneficiaireDas2> Candidats() const;
  // Adds the card as a beneficiary when its account has one of the roots: its DAS2 row when missing (natures
  // "Z"), its lines scanned when it has no detail row. False when the account has no root.
  bool AjouterBeneficiaire(int32_t TierCode, const std::string& TierCom);
  // The beneficiary's detail rows and its DAS2 row deleted in one write block; the card stays.
  static void SupprimerBeneficiaire(int32_t TierCode, const std::string& TierCom);
  // False when the stored amounts of one beneficiary (code and origin) and one nature sum below zero; rows of no
  // nature are summed as a nature of their own. The prints and the EDI generation are refused then.
  static bool SommesNaturePositives();

  // The account of a card: of the firm-wide TIERS when the origin is not empty, else of the dossier's.
  static std::string CompteBeneficiaire(int32_t TierCode, const std::string& TierCom);

private:
  int32_t FAnneeDeb = 0, FTypePeriode = 0, FAdresseDeposant = 0;
  TDateTime FPerdeb = 0, FPerfin = 0;
  bool FDossierDepRec = false;
  std::map<int32_t, TLigneDas2> FLignesN, FLignesHisto;

  void LireParametres();
  void ChargerLignes();
  void VerifierDetail(const std::function<void(const std::string&)>& Progression);
};

// Seeds the firm's own dossier's card (the firm settings' CAB_DOS_CODE, its commons DOSSIER row and display name),
// then the adviser's and the approved management centre's (from DESTINATAIRE of the firm settings), each when
// its account begins with "F": existing cards of the account get the identity again; otherwise the account (when
// missing) and a card are made.
void InitialiserTiersDas2();

// True when the account begins with one of the roots of a possible beneficiary ("F", "401", "61", "62", "604",
// "7069").
bool CompteBeneficiaireDas2(const std::string& Compte);

}  // namespace kel
