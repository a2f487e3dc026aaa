// The general ledger edition: the parameters of a run, the work table TMP_EDITIONGL of the temporary database
// (one row per printed line: the carried-forward amount of each account, the entry lines of the period, the
// centralised months, the monthly totals, the opening lines of the following exercise with the result line, the
// collective accounts of customers and suppliers), and the report that prints it (GrandLivreRapport.cpp), its
// spreadsheet export and the recapitulation by class (RecapGrandLivre.h).
//
// The lines are read once, in the order of the main query, through the progress sheet; everything is computed
// in that pass with running break keys. The rows are written inside one write block of the temporary database,
// closed whatever happens, so that the rows written before a failure or a cancel are kept and printed.
// Main thread; no Qt here (the windows hand their preview and printer through SurSortie).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_FeuilleProgression.h"
#include "reports/U_ParametresEdition.h"

namespace kel {

class TKELQuery;
class TQuickRep;
class TAttente;
class TRapportGrandLivre;

enum TChoixSelectCpt : uint8_t { dsBorneCpt, dsListeCpt };
enum TChoixTrie : uint8_t { dsCycle, dsCompte, dsLibelle };
enum TChoixModeEdition : uint8_t { dsListe, dsPage };
enum TChoixTypeEdition : uint8_t { dsDetaille, dsCentralise };
enum TChoixLettrage : uint8_t { dsNonLetSaufACheval, dsSaufPartiel, dsNNplus1, dsNon };
enum TChoixNote : uint8_t { dsNote, dsSansNote };
enum TChoixSolde : uint8_t { dsCptSolde, dsCptNonSolde };
enum TChoixRevise : uint8_t { dsCptRevise, dsCptNonRevise };
enum TChoixSupervise : uint8_t { dsCptSupervise, dsCptNonSupervise };
enum TChoixTotalMensuel : uint8_t { dsTotalMensuel, dsNonTotalMensuel };
enum TChoixCycleEtCollectif : uint8_t { dsAvecCollectif, dsSansCollectif };
enum TChoixRecap : uint8_t { dsAvecRecap, dsSansRecap };
enum TChoixJnxSituInv : uint8_t { dsAvecJnxSituInv, dsSansJnxSituInv };
enum TChoixTypeTva : uint8_t { dsTous, dsDebit, dsEncaissement };
enum TChoixDernCol : uint8_t {
  dsRien, dsSoldeMens, dsMtSaisi, dsCodeTva, dsDocGed, dsQuantite, dsTypeRegl, dsPremEch, dsDateValid, dsDateRapp,
  dsNumFacture, dsDateSaisie, dsSaisieLibre, dsQuantite2, dsDateLettrage
};

// "C" 0, "F" 1, "G" 2, "S" 3, "X" 4, -1 for any other letter.
int32_t TriCateg(char Categ);
// The letter of a journal nature: 0 "N" ... 5 "S"; empty for another.
std::string NatureJournal(int32_t Nature);
// The French month name, 1 to 12 ("Janvier" ... "Décembre").
std::string NomMoisGL(int32_t Mois);
// The index fields of a print order of the work table: "TRICOMPTE", "TRICYCLE" or "TRILIBELLE".
std::string ChampsIndexGL(TChoixTrie Tri);

// The parameters of a run; they keep their values between runs unless an entry point sets them.
struct TParametresGrandLivre {
  std::string CptClientDeb, CptClientFin, CptFournisseurDeb, CptFournisseurFin, CptGenerauxDeb, CptGenerauxFin;
  TChoixSelectCpt TypeSelCptCl = dsBorneCpt, TypeSelCptFou = dsBorneCpt, TypeSelCptGen = dsBorneCpt;
  // List mode: a parenthesised list of quoted codes, checked before it enters a statement.
  std::string SqlInClients, SqlInFour, SqlInGen;
  bool SelectionClient = false, SelectionFourn = false, SelectionGen = false;
  std::string DateDeb, DateFin;  // short date format
  std::string CycleDeb = "1", CycleFin = "Z";
  std::string Regroupement;
  TChoixTrie ChoixTrie = dsCompte;
  TChoixModeEdition ChoixModeEdition = dsListe;
  TChoixTypeEdition ChoixTypeEdition = dsDetaille;
  TChoixLettrage ChoixLettrage = dsNNplus1;
  TChoixSolde ChoixSolde = dsCptSolde;
  TChoixRevise ChoixRevise = dsCptRevise;
  TChoixSupervise ChoixSupervise = dsCptSupervise;
  TChoixTotalMensuel ChoixTotalMensuel = dsNonTotalMensuel;
  TChoixCycleEtCollectif ChoixCycleEtCollectif = dsAvecCollectif;
  TChoixRecap ChoixRecap = dsSansRecap;
  TChoixJnxSituInv ChoixJnxSituInv = dsAvecJnxSituInv;
  TChoixDernCol ChoixDernCol = dsRien;
  TChoixNote ChoixNote = dsSansNote, ChoixNoteEcrBdx = dsSansNote;
  TChoixTypeTva TypeTVA = dsTous;
  TImpresPrevue Choix = ipPrevue;
  // 0 current exercise, i for N-i, 10 for N+1.
  int32_t NoteExercice = 0;
  std::string ChoixCategorie, ChoixStatut;  // ";"-separated codes
  bool ImprimerNomsDocAnnuel = false, ImprimerNomsDocPerma = false;
  bool DocGedLie = false;
  bool GestionCollabQuibGL = false;
  int32_t TypeCollabGL = 0;
  std::string CodeCollabGL, LibelleCollabGL;
  uint8_t Langue = 0;
};

// Documents mode: account code to the sorted ids of the documents linked to its lines.
using TDocumentsComptesGL = std::map<std::string, std::set<int32_t>>;

class TEditionGrandLivre : public TParametresGrandLivre {
public:
  TEditionGrandLivre();
  ~TEditionGrandLivre();
  TEditionGrandLivre(const TEditionGrandLivre&) = delete;
  TEditionGrandLivre& operator=(const TEditionGrandLivre&) = delete;

  // Runs the ledger with the current parameters: the work table computed, then printed (ipImpres) or previewed
  // (ipPrevue) through SurSortie, nothing more otherwise. False when the table has no row ("Grand-livre : il n'y
  // a aucune donnée à éditer !") or when the progress sheet was cancelled (the rows so far are still put out).
  bool ExecuterGrandLivre();
  // The ledger of one account, previewed.
  bool AppelGLUnCompte(const std::string& NumeroCompte, bool Lettrage, int32_t AnneeEd, bool ArretDateRev,
                       int32_t ComboBoxNNP1);
  // The registered edition's preparation: the parameters (an account code in documents mode, else the
  // default set over every account of the current exercise) and the work table, without printing.
  void Preparer(const std::string& ParametreTexte);
  // The work table alone (what the wait window runs); the wait window, when given, shows each step.
  void AttenteGLSurTraitement(TAttente* Attente = nullptr);

  // The report of the work table (built on first use).
  TQuickRep& QuickRepGrandLivre();
  // Prints or previews the report; set by the program's windows. Without it nothing is put out.
  std::function<void(TQuickRep& Rapport, TImpresPrevue Choix)> SurSortie;
  // The theme's icon of an index as an encoded picture (PNG), for the state and settled icons of the notes; the
  // windows fill it, without it the notes print no icon.
  std::function<std::string(int32_t Indice)> IconeTheme;
  // Today; the system date unless a test fixes it.
  std::function<TDateTime()> Aujourdhui;

  // Writes the work table as the spreadsheet file of the preview's button; the path written, empty when the
  // file could not be written (the user was told).
  std::string ExporterCSV();

  // What the run leaves for the print half.
  int32_t MaxPiece = 0, MaxJnl = 0;
  uint16_t ADeb = 0, MDeb = 0, JDeb = 0;
  bool Annule() const { return FAnnule; }
  // Documents mode: filled by the reading when set (the caller owns it).
  TDocumentsComptesGL* ListeCodeCptDaaid = nullptr;
  // The portfolio of the collaborator (GestionCollabQuibGL): the client platform's by default.
  std::function<std::set<std::string>(int32_t Niveau, const std::string& Code)> PortefeuilleCollaborateur;
  TFeuilleProgression& FeuilleProgressionGL() { return FFeuille; }
  // The rows of the work table.
  int32_t NbLignesTable() const;
  // The number of lines the last reading met (main query rows).
  int32_t NbLignesLues() const { return FNbLignes; }

  // The default parameter set of the entry points.
  void ParametresParDefaut();

private:
  struct TLigne;
  struct TCumul {
    Currency Debit, Credit;
    bool NonNul() const { return Debit != Currency() || Credit != Currency(); }
  };

  void ChoisirSource();
  std::string RequetePrincipale() const;
  std::string ConditionComptes(const std::string& Colonne, bool SansGestion) const;
  std::string ConditionLettrage() const;
  void CreationTableTempGL();
  void ChargementTableTempGL();
  void FeuilleProgressionGLSurIncrementationValeur();
  void ChargementEcritureGL();
  void ChargementEcritureReport(const std::string& CptCode, TCumul Montants);
  void ChargementEcritureMois(const std::string& CptCodeAnneeMois, TCumul Montants, bool Centralise);
  void ChargementEcritureReportAnouveaux();
  void CalculCollectifs(bool Principale);
  std::string RequeteReportPlus1() const;
  bool LettrageHorsPeriode(const std::string& Let, bool LetP1, const std::string& Compte);
  std::string PremiereEcheance(int32_t CodeLigneEcr);
  Currency SoldeCompte(const std::string& Compte);
  void Inserer(const TLigne& Ligne);
  void NoterDocument();
  TDateTime Debut() const;
  TDateTime Fin() const;

  std::string FSourceECR, FSourceLE, FSourceHISTO, FSuffixeNp1;
  std::unique_ptr<TKELQuery> FQueryGrandLivre;
  TFeuilleProgression FFeuille;
  std::unique_ptr<TRapportGrandLivre> FRapport;
  bool FAnnule = false;
  int32_t FNbLignes = 0;
  // Running break keys and accumulators of the reading.
  std::string FCptCodeRupture, FRuptureMensuel, FRuptureCentra;
  TCumul FReport, FMensuel, FCentra;
  Currency FSoldeCompte;
  bool FSoldeConnu = false;
  std::map<std::string, int32_t> FNaturesJournaux;
  std::map<std::string, std::string> FCentralisationComptes;
  bool FEcheancesChargees = false;
  std::map<int32_t, TDateTime> FEcheances;
  bool FLettragesCharges = false;
  std::set<std::string> FLettragesHorsPeriode;
  std::set<std::string> FPortefeuille;
  // The wait window of the computation running, null outside one; TexteAttente writes its text.
  TAttente* FAttente = nullptr;
  void TexteAttente(const std::string& Texte);
  std::map<std::string, std::string> FCycles;
  std::string CycleDe(const std::string& Compte);
};

}  // namespace kel
