// The feed of the practice progress table at dossier close (TTraitementAvancementCompta): the state of the
// dossier's work (entries per journal and origin, review counters, bank statements, key figures, exercise
// dates) and, for each tax filing the dossier owes, its due dates with the EDI file found for it in the
// dossier's log of sent files. Everything goes through the progress link (TAvancementQuibClient), which
// queues families, codes and values and applies them once at the end.
//
// The dossier close of the accounting data module calls the feed through the services that
// InstallerAvancementCompta installs; without the client component no link exists and the feed only traces
// its last line. The key figures come from the booklet's grouping engine behind IGenerationES, which
// InstallerAvancementCompta installs with the feed; without an engine (a test that installs none) there is no
// row and every key figure is 0, as for a grouping code that is not found.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TAvancementQuibClient;

// ---- Key figures: the booklet's grouping engine -------------------------------------------------------------

// One grouping computed: its code and its value on the first two periods (columns "N" and "N-1").
struct TRegroupementES {
  std::string Code;
  Currency N;
  Currency N1;
};

class IGenerationES {
public:
  virtual ~IGenerationES() = default;
  // Computes the listed groupings over the periods (five start/end pairs, the unused ones zero) into the
  // result table NomTable of "DB_TEMP" and gives back its rows; archived balances of N ignored on request.
  virtual std::vector<TRegroupementES> Executer(const std::string& NomTable,
                                                const std::vector<std::string>& Regroupements,
                                                const TPeriodes& Periodes, bool IgnorerBalanceArchiveeSurN) = 0;
};
using TFabriqueGenerationES = std::function<std::unique_ptr<IGenerationES>()>;
// The engine the feed creates for each run (empty function: the engine without rows).
void DefinirFabriqueGenerationES(TFabriqueGenerationES Fabrique);
// An engine of the installed factory, else (none installed, or it made none) the engine without rows.
std::unique_ptr<IGenerationES> CreerGenerationES();
// The booklet's grouping engine.
std::unique_ptr<IGenerationES> CreerGenerationESPlaquette();

// ---- The log of sent EDI files ---------------------------------------------------------------------------------

// One row of GEN_EDI_TDFC as the feed reads it.
struct TEnvoiEDIAvancement {
  std::string Code;  // GET_CODE, increasing per file
  std::string Num;
  TDateTime Periode = 0;
  TDateTime Date = 0;
  std::string TypeEdi, TypeDecl, IdentDest, Rof, NiveauAcc, NiveauAcs;
  int32_t Millesime = 0;
};

// A filter of the log: terms joined by OR, each a column and a value that a trailing "*" turns into a prefix.
// Built from values, never parsed from text: a value read from the dossier cannot change what it selects.
struct TFiltreEDI {
  struct TTerme {
    std::string Champ;
    std::string Valeur;
    bool Prefixe = false;
  };
  std::vector<TTerme> Termes;
  // The filter as the log's filter text ("(GET_ROF = 'IS*')"), for the traces.
  std::string Texte() const;
  bool Accepte(const TEnvoiEDIAvancement& Envoi) const;
  // One term: "(Champ = 'Valeur')"; a trailing "*" of Valeur makes it a prefix when Joker.
  static TFiltreEDI Egal(const std::string& Champ, const std::string& Valeur, bool Joker = true);
  TFiltreEDI Ou(const std::string& Champ, const std::string& Valeur) const;
};

// The rows in memory, searched from the last file sent to the first, under the current filter when it is on.
class TJournalEnvoisEDI {
public:
  void Charger(std::vector<TEnvoiEDIAvancement> Envois);
  void DefinirFiltre(TFiltreEDI Filtre) { FFiltre = std::move(Filtre); }
  void ActiverFiltre(bool Actif) { FFiltreActif = Actif; }
  bool FiltreActif() const { return FFiltreActif; }
  const TFiltreEDI& Filtre() const { return FFiltre; }
  // The last file sent whose key columns (names joined by ";": GET_TYPE_EDI, GET_TYPE_DECL, GET_IDENT_DEST,
  // GET_PERIODE, GET_MILLESIME) equal the values (dates and years in their text form, see Cle); null when none.
  const TEnvoiEDIAvancement* Chercher(const std::string& Champs, const std::vector<std::string>& Valeurs) const;
  size_t Nombre() const { return FEnvois.size(); }
  // The text form a key value is compared in: a date as "yyyymmdd", a year in decimal.
  static std::string Cle(TDateTime Date);
  static std::string Cle(int32_t Annee) { return std::to_string(Annee); }

private:
  std::vector<TEnvoiEDIAvancement> FEnvois;  // "Decroissant" order: the last sent first
  TFiltreEDI FFiltre;
  bool FFiltreActif = false;
};

// ---- Due-date rules of the tax filings ---------------------------------------------------------------------------

namespace EcheancesAvancement {
// The exercise end moved one year later, its day lowered to the month's last day when that month is shorter.
TDateTime FinPlusUnAn(TDateTime Fin);
// Day J of a month, lowered to the month's last day.
TDateTime JourDuMois(int32_t Annee, int32_t Mois, int32_t Jour);
// The due date of the tax package for year Y of an exercise ending at Fin.
TDateTime EcheanceLiasse(TDateTime Fin, int32_t Annee);
// The corporate-tax instalment number (1 to 4) of month 3, 6, 9 or 12 for an exercise ending at Fin.
int32_t NumeroAcompteIS(TDateTime Fin, int32_t Mois);
// The company-vehicle tax due for year Y of an exercise starting at Debut.
TDateTime EcheanceTVS(TDateTime Debut, int32_t Annee);
// The month counts for the VAT regime; the due date of its return (due day J).
bool MoisTVA(const std::string& Regime, int32_t Annee, int32_t Mois);
TDateTime EcheanceTVA(const std::string& Regime, int32_t Annee, int32_t Mois, int32_t Jour);
// A date one year earlier, 28 February becoming 29 February when the new year is a leap year.
TDateTime AnneePrecedente(TDateTime D);
}  // namespace EcheancesAvancement

// ---- The feed ---------------------------------------------------------------------------------------------------

class TTraitementAvancementCompta {
public:
  TTraitementAvancementCompta();
  ~TTraitementAvancementCompta();
  TTraitementAvancementCompta(const TTraitementAvancementCompta&) = delete;
  TTraitementAvancementCompta& operator=(const TTraitementAvancementCompta&) = delete;

  // Runs the feed inside its wait window.
  void Executer();
  // AVA_COMPARER_FIN_EX of the first row of AVANCEMENT; false when the table is empty.
  static bool RecupererComparerExAnterieur();

  // The filing last looked up.
  std::string NumInfent;
  std::string Destinaire;
  std::string DateDeclaration;  // "yyyymmdd", empty when none
  int32_t SuiviACS = 0;
  int32_t SuiviARS = 0;
  bool FCompExAnterieur = false;
  std::unique_ptr<TAttente> AttenteAvancement;
  std::unique_ptr<TJournalEnvoisEDI> KbmMemTableEDI;

  // The run (the wait window's work).
  void AlimenterTableau();

  // The steps, each given the link; they register their families and codes before sending values.
  void InitialiserDonnees(TAvancementQuibClient& Lien);
  void AlimenterEcritures(TAvancementQuibClient& Lien);
  void AlimenterSuiviKELFact(TAvancementQuibClient& Lien);
  void AlimenterTVA(TAvancementQuibClient& Lien);
  void AlimenterLiasses(TAvancementQuibClient& Lien);
  void AlimenterTVS(TAvancementQuibClient& Lien);
  void AlimenterCET(TAvancementQuibClient& Lien);
  void AlimenterIS(TAvancementQuibClient& Lien);
  void AlimenterTaxeSalaires(TAvancementQuibClient& Lien);
  void AlimenterDAS2(TAvancementQuibClient& Lien);
  void AlimenterTGAP(TAvancementQuibClient& Lien);
  void AlimenterTVVI(TAvancementQuibClient& Lien);
  void AlimenterTIC(TAvancementQuibClient& Lien);
  void AlimenterDividendes(TAvancementQuibClient& Lien);
  void AlimenterCompteursComptes(TAvancementQuibClient& Lien);
  void AlimenterEcrituresValidees(TAvancementQuibClient& Lien);
  void AlimenterRelevesNonTraites(TAvancementQuibClient& Lien);
  void AlimenterQuestions(TAvancementQuibClient& Lien);
  void AlimenterChiffresCles(TAvancementQuibClient& Lien);
  void AlimenterDatesCloture(TAvancementQuibClient& Lien);
  void AlimenterCompteursRevision(TAvancementQuibClient& Lien);

  // Reads the dossier's sent files of GEN_EDI_TDFC into KbmMemTableEDI.
  void ChargerEnvoisEDI();
  // The fields of the last look-up from a found row, or emptied (null).
  void LireEnvoiEDI(const TEnvoiEDIAvancement* Envoi);
  // Shows the link's error lines: the error-list window, or report lines without an operator.
  static void AfficherAnomalies(const TStringList& Lignes);

private:
  void Etape(const std::string& Trace, const std::string& Texte);
  void Chercher(const std::string& Champs, const std::vector<std::string>& Valeurs);
  // Sends a filing value at its due date when the date lies in the exercise's window.
  void EnvoyerEcheance(TAvancementQuibClient& Lien, const std::string& Code, TDateTime Echeance, TDateTime Realisation,
                       bool AvecEDI);
  void EnvoyerEcheance(TAvancementQuibClient& Lien, const std::string& Code, TDateTime Echeance);
  void AlimenterDeclarationAnnuelleP(TAvancementQuibClient& Lien, const char* Trace, const char* Texte,
                                     const char* Droit, const char* Famille, const char* LibFamille, const char* Code,
                                     const char* Libelle, const char* Rof);
  void AlimenterCAMensuel(TAvancementQuibClient& Lien, TDateTime Debut, TDateTime Fin, bool Archive);
};

// Runs the feed for the open dossier (nothing on replicated commons).
void MettreAJourTableauAvancement();
// The feed is due at this close: SuiviAvancementActif and no UI macro being replayed.
bool AvancementAAlimenter();
// Installs the feed into the accounting data module's close (its other services kept) and the booklet's
// engine of its key figures.
void InstallerAvancementCompta();

}  // namespace kel
