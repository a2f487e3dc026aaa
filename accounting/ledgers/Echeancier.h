// The due-date schedule's work table.
//
// TBaseEditionEcheancier gathers into TMP_ECHEANCE of the temporary database every amount of the customer (or
// supplier) accounts still open at the end of a due-date range: one "E" row per due date (ECHEANCE) in the
// range, one "R" row per entry line without any due date, due on its LE_ANC or its entry date; each row with
// its effective payment letter (the due date's, else the line's, else the third party's, a supplier's "R"
// becoming the dossier bank's letter). The two schedule prints read the table on SecondaryKey. Main thread; no
// Qt here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TKELQuery;
class TQRCustomBand;
class TQRExportCSV;
class TQRLabel;

enum TModeDepaiement : uint8_t {
  mpAucun, mpVirement, mpBordereau, mpLettreTraite, mpLettreCheque, mpPrelevement, mpLCRMagnetique, mpEspece, mpOrdreVirement,
  mpCarteBancaire
};
// A set of modes, one bit per mode.
using TModesDePaiement = uint16_t;
constexpr TModesDePaiement ModeDansEnsemble(TModeDepaiement Mode) { return static_cast<TModesDePaiement>(1u << Mode); }

// "R" for mpAucun and any value outside the modes.
char LettreModePaiement(int Mode);
// mpAucun for any letter that names no mode.
TModeDepaiement ModePaiementDeLettre(char Lettre);

class TBaseEditionEcheancier {
public:
  static constexpr const char* TableTravail = "TMP_ECHEANCE";
  static constexpr size_t TailleBlocComptes = 50;

  bool EchClient = true;
  // The account range, used when DebutCpt is not empty; else the listed accounts.
  std::string DebutCpt, FinCpt;
  std::vector<std::string> ListeComptes;
  // The due-date range (dates in the short format), both included.
  std::string DateDeb, DateFin;
  bool Regroupement = false;
  std::string DebutRegr, FinRegr;
  bool LettragePartiel = false, ModePaiement = false;
  TModesDePaiement ModesDePaiement = 0;
  bool TriTiers = false, EditCol = false, QueEch = false, Totalisation = false;
  bool GestionCollabQuib = false;
  int TypeCollab = 0;
  std::string CodeCollab, LibelleCollab;
  // The collaborator's portfolio of accounts: the client component's by default, empty when it cannot be
  // reached.
  std::function<std::set<std::string>(int Type, const std::string& Code)> PortefeuilleCollaborateur;

  TBaseEditionEcheancier();
  virtual ~TBaseEditionEcheancier() = default;

  // Rebuilds TMP_ECHEANCE; returns its number of rows.
  int CreerTableTemporaire(bool Regroup);
  // The reading order of the table (SecondaryKey's columns).
  std::string OrdreLecture() const;

protected:
  // CreerTableTemporaire inside the print form's wait window "Chargement des échéances...": true when the table
  // holds a row. A failed build is reported by the wait window, which then raises the silent abort (EAbort), so
  // the caller neither previews nor says the table is empty.
  bool ChargerSousAttente(const char* NomAttente, bool Regroup);
  // The registered editions' criteria: the side's default account range over the current exercise.
  void CriteresParDefaut(bool Clients);
  // The work table in its reading order.
  std::unique_ptr<TKELQuery> LireTableTravail() const;
  // The print's title: the side's schedule, with the collaborator when the schedule is his portfolio's.
  std::string TitreEcheancier() const;
  // The spreadsheet file named by the print's title, each "/" made "_": its path, empty when the write failed.
  static std::string EcrireCSV(TQRExportCSV& Csv, std::string Titre);
  // The page header's labels both prints lay out first: the title, the dossier, the currency and the dates.
  struct TEnteteEcheancier {
    TQRLabel *Titre, *Dossier, *Monnaie, *Dates;
  };
  static TEnteteEcheancier AjouterEntete(TQRCustomBand& Bande);
  // Their texts for the page about to print.
  void RemplirEntete(const TEnteteEcheancier& Entete) const;

private:
  std::string ConditionsCommunes() const;
  std::vector<std::string> ConditionsComptes() const;
  char ModeReglementTiers(const std::string& Compte) const;
  char ModeReglementEcheance(const std::string& EchRegl, const std::string& LeRegl, const std::string& Compte) const;
  bool ModeRetenu(char Lettre) const;
  std::string FiltreModesPaiement() const;
  void ChargerModesReglementTiers();
  char FBanqueDossier = 'R';
  std::map<std::string, std::string> FReglTiers;
};

class TQuickRep;

// The schedule by line: one line per due date, grouped by due date and account (or account and due date with
// TriTiers), totals per account, due date, grouping code and overall, and its spreadsheet file.
class TEditionEcheancier : public TBaseEditionEcheancier {
public:
  static constexpr const char* FctCode = "CECH";
  TEditionEcheancier();
  ~TEditionEcheancier() override;
  // Rebuilds the work table under the wait window; true when it holds a row (EAbort after a failed build).
  bool ChargementEdition();
  // The registered editions' defaults (customers or suppliers of the current exercise), then ChargementEdition.
  bool Preparer(bool Clients);
  TQuickRep& QuickRep();
  // The spreadsheet file on the desktop: the path written, empty when the write failed.
  std::string ExporterCSV();

private:
  struct TRapport;
  void ConstruireRapport();
  std::unique_ptr<TRapport> FRapport;
};

// The schedule by ageing columns: each amount in one of five columns by its days from the start of the range.
class TEditionEcheancierCol : public TBaseEditionEcheancier {
public:
  static constexpr const char* FenetreIntervalles = "FormSelectEditionEcheancier";
  TEditionEcheancierCol();
  ~TEditionEcheancierCol() override;
  // Column 1 from DebCol1 to FinCol1 days, column 2 to FinCol2, ..., column 5 beyond FinCol4.
  int DebCol1 = 0, FinCol1 = 30, FinCol2 = 60, FinCol3 = 90, FinCol4 = 120;
  // This form's grouping choice, handed to the table's build.
  bool RegroupementCol = false;
  // The column (1 to 5) of a due date; 0 before DebCol1 days, counted nowhere.
  int Colonne(TDateTime Echeance) const;
  std::array<std::string, 5> LibellesColonnes() const;
  // The defaults, then the intervals last saved by the selection window of this dossier; a saved interval that
  // is not a whole number raises EConvertError ("'x1' n'est pas une valeur entière correcte").
  void RecupIntervalles();
  bool ChargementEdition();
  bool Preparer(bool Clients);
  TQuickRep& QuickRep();
  std::string ExporterCSV();

private:
  struct TRapport;
  void ConstruireRapport();
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
