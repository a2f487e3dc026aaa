// The invoicing products' export (".TRS": QUIB-Client and QuibFact) integrated into the open dossier: the
// logic of the window TFormImportLUMO without its pixels, which the Qt window (integration/facturation/qt) and the
// batch program's ".TRS" step both drive.
//
// CreationFichierIN reads the fixed-width export line by line and writes an accounting interchange (IN)
// file: one entry line per invoice line, with its due dates and analytic splits, in blocks by journal, month,
// batch and currency. The customers and suppliers, their banks, reminder addresses and the analytic sections
// named by the export are written into the dossier once the whole file is read (U_ImportLUMOTiers.cpp), and only
// when no line of it is a blocking error, in one store transaction: a refused file leaves nothing of itself, nor
// does a failure while they are written. Those updates stay even when the entries are refused afterwards (dated
// before the exercise, refused by the importer). ButtonOkClick is the window's "&Ok": the
// conversion, the refusal of a file with blocking errors (moved to ".TRS_ERR"), the import of the IN file by
// the accounting importer, and the approved e-invoicing platform's statuses recorded in STATUT_PA.
//
// The input is read in the ANSI code page (CP1252), one byte a character, so the fixed positions are byte
// positions; the IN file is written through the interchange line writer (OEM code page, CR LF). Every file
// value reaches SQL as a bound field value or a literal of the SQL-literal helpers.
//
// The exported file is deleted ("Effacer le fichier d'interface") only once its job is done: customers only,
// nothing to import, or an import that was not refused nor interrupted; a refused file stays where it was.
//
// Main thread only; one object is one window: its conversion state carries over from one "&Ok" to the next
// (the first block opening, the generated due date), as the window's did.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/TListeErreurs.h"

namespace kel {

class TEcrivainIN;
class TKELTable;

// The stored settings of the window: per-user key "Software\VELTA-ROMIS\Import\LUMO".
struct TReglagesLUMO {
  static const char* const Cle;
  std::string NomFicEmet;      // "NomFicEmet": the desktop folder followed by "/"
  bool Efface = true;          // "Efface"
  std::string LibDef;          // "LibDef"
  std::string CodePrel = "PRE";  // "CodePrel"
  std::string CodeLCR = "LCR";   // "CodeLCR"
  bool RupAutoParTiers = true;   // "RupAutoParTiers"

  // The stored values, each missing one at its default.
  static TReglagesLUMO Lire();
  // Writes every value; EInOutError when the settings file cannot be written.
  void Ecrire() const;
};

// An invoice of the export known to the approved e-invoicing platform.
struct TInfoFacturePA {
  std::string GUID;
  std::string Date;  // the date text of the current format ("dd/mm/yyyy")
};

// One row of the preview: one entry line of the export.
struct TLigneApercu {
  int32_t ID = 0;
  std::string AN_ECR, MOIS_ECR, JOUR_ECR, LIB_ECR, COMPTE, ECHEANCE, JAL, PIECE;
  Currency DEBIT, CREDIT;
  std::string DATE_ECR, DEV;
};

class TImportLUMO {
public:
  // The window's creation: the stored settings read, the bookkeeping cleared.
  TImportLUMO();
  // The window's destruction: the settings written back (a failure to write them is traced, not raised).
  ~TImportLUMO();
  TImportLUMO(const TImportLUMO&) = delete;
  TImportLUMO& operator=(const TImportLUMO&) = delete;

  // ---- Controls --------------------------------------------------------------------------------------------
  std::string EditFicEmet;
  bool CheckBoxEffacer = true;
  std::string EditLibDef;
  std::string EditCodePrel;
  std::string EditCodeLcr;
  bool CheckBoxRuptAutoEcrCptTier = true;
  int RadioGroupModeInt = 0;  // 0 "Ecritures + Tiers", 1 "Tiers uniquement"
  bool CheckBoxVisuEcr = false;

  // The fixed text of the "Procédure" button.
  static TStringList TexteProcedure();

  // ---- What the window shows (the batch step and the tests put their own) ------------------------------------
  // The error-list window's list; ErreursAffichees shows that window modally (default: nothing).
  TListeErreurs ListeErreurs;
  std::function<void()> AfficherErreurs;
  // The preview window, shown modally on the table; its modal result (default: Cancel).
  std::function<int(TImportLUMO&)> AfficherApercu;
  // The wait windows: runs the work under the titled wait window (default: inline).
  std::function<void(const std::string& Titre, const std::function<void()>& Travail)> SousAttente;
  // One step of the wait window (position, maximum).
  std::function<void(int32_t Position, int32_t Maximum)> Progression;

  // ---- Operations --------------------------------------------------------------------------------------------
  // "&Ok": the manual run; the window's modal result (mrNone: the window stays open).
  int ButtonOkClick();
  // The integration of CheminFichierImport (conversion, refusal or import, statuses); sets ResultatModal.
  void AttenteCreationInSurTraitement();
  // Converts CheminFichierImport into the open IN file. A line that cannot be read (a stray CR inside it, an
  // amount or a rate that is not a number) is a blocking error of ListeErreurBloquante, naming the line, and
  // nothing is taken from it; the input/output error of a missing input is raised.
  void CreationFichierIN(TEcrivainIN& FichierIN);
  // Fills the preview table from CheminFichierImport (or EditFicEmet); nothing is written.
  void AttenteCreationVisuSurTraitement();
  // The approved platform's statuses of the invoices read by the last conversion.
  void IntegrerStatutsPA();
  // Every pending export ("*.trs") of the open dossier's accounting folder in one run.
  void RecupLUMOAuto();

  // ---- Results and state ---------------------------------------------------------------------------------------
  int ResultatModal = 0;
  std::string CheminFichierImport;
  bool EffacerfichierTmp = false;
  bool ErreursBloq = false;
  // The last integration imported an IN file whose import was refused or interrupted.
  bool ImportRefuse = false;
  // The last integration deleted the exported file.
  bool FichierEfface = false;
  TStringList ListeErreurBloquante;
  // Invoice number -> platform invoice, in reading order.
  std::vector<std::pair<std::string, TInfoFacturePA>> DictionaireFacturePA;
  std::vector<TLigneApercu> Apercu;
  // The IN file of the last integration.
  std::string FichierIN;
  // The line of the export each line of the last IN file written came from (index: IN line - 1): the import
  // names those lines in its messages.
  std::vector<int32_t> LignesSourceIN;

  // Conversion state (kept between two runs of this window).
  std::string NbLot, Jal, Compte, LibCpt, CodeDC;
  Currency Montant;
  std::string AnEcr, MoisEcr, JourEcr, AnEch, MoisEch, JourEch, LibEcr, LibEcrKbm, Piece, Monnaie = "E",
      TauxConvert, CodeReg, CodeEcrGed, CodeLeGed, TauxTVA, DateTVA;
  std::string CodeAna1, CodeAna2, CodeAna3, LibAna1, LibAna2, LibAna3;
  Currency MontantTypeE;
  std::string AnEchTypeE, MoisEchTypeE, JourEchTypeE, CodeRegTypeE;
  bool LigneEcr = false, EcheanceDansLigne = false, UneLigneTypeE = false, EcritureDansFichier = false,
       ModeIntPiece = false, DateInfN = false;
  std::string JnlPrec, AAPrec, MMPrec, MonnaiePrec;
  bool TiersMAJ = false, MajAdrMailRelance = false;
  int32_t CodeDuTiers = 0;

  // ---- Customers, suppliers, banks and sections (U_ImportLUMOTiers.cpp) ---------------------------------------
  // The customer or supplier of a main line (its parsed Compte and LibCpt); sets CodeDuTiers.
  void MettreAJourTiers(const std::string& Ligne);
  // The bank of a main line: its BQE_CODE, or 0 when the line names none.
  int32_t BanqueLigne(const std::string& Ligne);
  void AppliquerBanque(const std::string& Ligne);
  void AppliquerMailRelance(const std::string& Ligne);
  void CreerSectionAna(const std::string& Libelle, const std::string& N1, const std::string& N2, const std::string& N3);
  void ChargerCacheBanques();

  // The NUL and no-break space bytes of a line read as blanks.
  static void NettoyerLigne(std::string& Ligne);
  // A value of a line: the characters from Position (1-based) on Largeur, CP1252 decoded, trimmed.
  static std::string Champ(const std::string& Ligne, size_t Position, size_t Largeur);
  // Street number and name of a street text ("12B, avenue Foch" gives "12B" and "avenue Foch").
  static void SeparerVoie(const std::string& Voie, std::string& Numero, std::string& Nom);
  // An amount in hundredths: blanks read as zeros, empty as 0; EConvertError when it is not an integer.
  static Currency MontantCentiemes(const std::string& Texte);

private:
  // The export's line being converted, and the last entry line's (its due date is written after it).
  int32_t FLigneSource = 0, FLigneEcriture = 0;
  struct TBanqueCache {
    int32_t Code = 0;
    std::string Etab, Guichet, Cpt, Iban;
    int32_t Tiers = 0;
  };
  struct TLigneGardee {
    std::string Ligne;
    Currency Montant;
    int32_t NumLigne = 0;
  };

  // Parsing of a main line (sets the entry fields unless customers only).
  void AnalyserLignePrincipale(const std::string& Ligne, bool AvecDossier);
  void AnalyserEcheance(const std::string& Ligne);
  void EcrireLigneEcriture(TEcrivainIN& F);
  void EcrireEcheance(TEcrivainIN& F);
  void EcrireEcheanceDeLaLigne(TEcrivainIN& F);
  void OuvrirBloc(TEcrivainIN& F);
  // Writes one IN line, noting the export's line it comes from (FLigneSource).
  void EcrireLigneIN(TEcrivainIN& F, const std::string& Ligne);
  void EtapesLigneEcriture(TEcrivainIN& F, const std::string& Ligne, int32_t NumLigne);
  void EcrireVentilations(TEcrivainIN& F);
  void TraiterAnalytique(TEcrivainIN& F, const std::string& Ligne);
  bool JournalEnModePiece(const std::string& Code);
  std::string CodeMonnaie(const std::string& Iso);
  std::string DateTVAPourTaux(const std::string& Taux);
  std::string TypeTVACompte(const std::string& Code);
  TKELTable& TableTiers();
  TKELTable& TableBanque();
  // The bank found or created for Tiers with those details, the table on its row; Nouvelle when appended.
  void PositionnerBanque(const std::string& Etab, const std::string& Guichet, const std::string& Cpt,
                         const std::string& Iban, int32_t Tiers, const std::string& Domiciliation, bool& Nouvelle,
                         bool& DansCache);
  void AjouterCacheBanque(TKELTable& T);
  void SupprimerFichierEmis();

  // The dossier's updates of the conversion under way, in the file's order: written once the whole file is read
  // without a blocking error.
  std::vector<std::function<void()>> FMisesAJourDossier;
  std::unique_ptr<TKELTable> FTableTiers;
  std::unique_ptr<TKELTable> FTableBanque;
  std::unique_ptr<TKELTable> FTableSections;
  std::vector<TBanqueCache> FCacheBanques;
  std::optional<bool> FClientsEncaissement, FFournisseursEncaissement;
  std::map<std::string, bool> FJournauxPiece;
  std::map<std::string, std::string> FMonnaies;
  std::optional<std::vector<std::pair<double, TDateTime>>> FTauxTVA;
  std::set<std::string> FFacturesPA;
  std::string LotPrec, ComptePrec, CompteDuTiers;
  bool PremiereLigne = true, PremiereEcriture = true, RuptureTiers = false, DateEcrValide = false;
  std::optional<TLigneGardee> FVentilations;
  Currency MontantLigne;  // the amount of the last entry line, which its generated due date takes
  std::string DCLigne;    // position 24 of the last entry line
  std::string JournalNature1;
};

}  // namespace kel
