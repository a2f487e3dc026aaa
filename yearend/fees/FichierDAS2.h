// The EDI-DAS2 file of the fees return: fixed-width records of 672 characters each followed by CR LF (sender
// "010", declarant "020", one "210" per beneficiary, totals "300" and "310"), the cleaning and conversions of
// their values, and the reading of the declarant and beneficiaries from the open dossier.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TDas2;

// Trimmed, then every character that is not a blank, a digit, "@", an ASCII letter or one of "àâçèéêîôùû"
// becomes one blank; the case is kept.
std::string FiltrerCaracteresEDI(const std::string& Texte);

// The address zones of a record, already converted.
struct TAdresseEDI {
  std::string Complement, NumeroVoie = "0000", IndiceRepetition, Voie, Insee, Commune, CodePostal, Bureau;
};
// The street-type table (label, EDI code) of the street zone.
using TTypesVoieEDI = std::vector<std::pair<std::string, std::string>>;
// The zones from the stored values: complement = hamlet and complement, the number as four digits, the
// repetition index and street zone from the street text, the INSEE code when it has five characters.
TAdresseEDI AdresseEDI(const std::string& Hameau, const std::string& Complement, const std::string& NumeroVoie, const std::string& Voie,
                       const std::string& Insee, const std::string& Bureau, const std::string& CodePostal, const TTypesVoieEDI& Types);
// EDI_CNV of the street-type database, empty when it is not there.
TTypesVoieEDI LireTypesVoieEDI();

struct TDeclarantDAS2 {
  std::string Siren, Nic, Ape, Nom, Profession;
  TAdresseEDI Adresse;
};

// The amounts of a beneficiary record, in the order of its zones.
enum TMontantDAS2 { mdHonoraires, mdCommissions, mdCourtages, mdRistournes, mdJetons, mdDroitsAuteur, mdDroitsInventeur, mdAutres,
                    mdIndemnites, mdAvantages, mdRetenue, mdTVA, mdNbMontants };

struct TBeneficiaireDAS2 {
  std::string Nom;  // as listed in the errors
  std::string Siret, NomFamille, Prenom, RaisonSociale, Profession;
  TAdresseEDI Adresse;
  std::array<Currency, mdNbMontants> Montants{};
  std::string NatureAvantage = "Z", NatureIndemnite = "Z", NatureRetenue = "Z";
  TDateTime DateNaissance = 0;
};

// The correspondent typed in the generation window.
struct TCorrespondantDAS2 {
  std::string Nom, Telephone, Email, SirenCabinet;
};

// One generation: the records appended in the order of the file, the running totals of the beneficiaries'
// unrounded amounts and their count, and the errors met.
class TFichierDAS2 {
public:
  TFichierDAS2(TDeclarantDAS2 Declarant, int32_t Annee) : FDeclarant(std::move(Declarant)), FAnnee(Annee) {}
  void EcrireEnreg010();
  void EcrireEnreg020();
  // The record of the beneficiary, its amounts added to the totals.
  void EcrireEnreg210(const TBeneficiaireDAS2& B);
  void EcrireEnreg300(const TCorrespondantDAS2& C);
  void EcrireEnreg310();
  const std::string& Texte() const { return FTexte; }
  const std::vector<std::string>& Erreurs() const { return FErreurs; }
  void AjouterErreur(const std::string& E) { FErreurs.push_back(E); }
  int32_t NbBeneficiaires() const { return FNb; }
  // Every running total fits the twelve digits of its zone in records "300" and "310".
  bool TotauxDeclarables() const;

private:
  TDeclarantDAS2 FDeclarant;
  int32_t FAnnee;
  std::array<Currency, mdRetenue + 1> FTotaux{};
  int32_t FNb = 0;
  std::string FTexte;
  std::vector<std::string> FErreurs;
  void Ajouter(const std::string& Enreg);
};

// The declarant from the commons DOSSIER row of the open dossier (empty values when there is none); an empty
// activity code adds "Déclarant: code APE/NAF manquant ! ligne CA" to the errors.
TDeclarantDAS2 ChargerDeclarantDAS2(std::vector<std::string>& Erreurs, const TTypesVoieEDI& Types);

// A declared beneficiary: its card (firm-wide when the origin is "C"), the amounts of its detail rows of that
// code and origin by nature (a linked line for its debit minus credit among the assistant's loaded lines, a
// manual row for its amount, rows without nature left out) and the header values of its DAS2 row.
TBeneficiaireDAS2 ChargerBeneficiaireDAS2(const TDas2& Das2, int32_t TierCode, const std::string& TierCom, const TTypesVoieEDI& Types);

// A company's SIRET (SIREN then NIC, trimmed) is wrong when it is not 14 characters long, or when it is not a
// whole number (blanks ignored) and does not begin with "P".
bool SiretDAS2Correct(const std::string& Siret);

// The generation of the file text: for each DAS2 row in table order whose beneficiary is in the assistant's list
// above the threshold, the sender and declarant records before the first, its record, and the check of a
// company's SIRET ("Tiers: " + name + " Siret incorrect ou non renseigné ! ligne AF"); then the totals records
// when at least one beneficiary was declared and no error was listed. The text is empty otherwise.
struct TGenerationDAS2 {
  std::string Texte;
  std::vector<std::string> Erreurs;
  int32_t NbBeneficiaires = 0;
};
TGenerationDAS2 GenererTexteDAS2(const TDas2& Das2, const TCorrespondantDAS2& Correspondant);

// The support copy of the text: the dossier's accounting folder, its folder name and "-SRN", in UTF-8 without
// byte-order mark, the text followed by one more CR LF; any file of that name replaced. Returns the path.
std::string EcrireFichierSupportDAS2(const std::string& Texte);

}  // namespace kel
