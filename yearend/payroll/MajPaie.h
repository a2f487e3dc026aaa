// The payroll parameter update: the changes the delivered payroll base carries in MAJ_PAIE, one row per
// elementary change tagged with the parameter version that brought it, are written to the update file
// "SeqRub.mjp" of the temporary folder (TImportationSeqRub), which the update run (TMajPaie) applies to the
// firm's payroll commons before it records the delivered version in VERSION_SOCIALE.
//
// "SeqRub.mjp": ANSI code page (CP1252), one change per line (CR LF), seven fields separated by ";": domain,
// command, key, options, values (each followed by "!"), label, version.
//
// The run keeps what it applied when it stops on a number it cannot read: every handler checks before it
// adds, so the next opening applies the whole file again without doubling a row. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/FormIntErreurs.h"
#include "ui/TAttente.h"

namespace kel {

// One change of MAJ_PAIE or of a line of the update file.
struct TypeMajPaie {
  int32_t Code = 0;
  int32_t Version = 0;
  std::string Lib, Domaine, Commande, Cle, Options, Valeur;
};

// The letter of a domain ("RUB" R, "PLP" P, "POD" O, "LIB" L, "LOD" B, "VAR" V, "FIC" F, "SRU" S, "CAI" C);
// 0 for any other.
char LettreDomaineMajPaie(const std::string& Domaine);
// Whether a change of that letter and command is kept (by the export and the run): B AJOU/ASUP; C, L, O, V
// AJOU/AMOD/ASUP; F any; P AJOU with options that, trimmed, are an integer; R AJOU/ASUP; S ASUP.
bool ChangementRetenuMajPaie(char Lettre, const std::string& Commande, const std::string& Options);
// One line of the update file split into its seven fields; the version is VersionImposee when it is not 0,
// else the seventh field (EConvertError when it is not an integer).
TypeMajPaie LireLigneMajPaie(const std::string& Ligne, int32_t VersionImposee = 0);
// The elements of a values field, "!" ending each: "a!!b!" gives "a", "", "b".
std::vector<std::string> ElementsMajPaie(const std::string& Valeur);

class TImportationSeqRub {
public:
  TImportationSeqRub();
  // Writes the changes of MAJ_PAIE (DB_C_PAIEVR) newer than Version into FichierMJP, by version, then
  // MAJ_ORDRE, then insertion, the changes not kept left out. False, nothing written, when MAJ_PAIE holds no
  // change newer than VersionMAJ (0 for a new object).
  bool ExporterFichierMJP(int32_t Version);
  // Reads FichierMJP back into MAJ_PAIE (every row stamped VersionMAJ when it is not 0, else the line's
  // version), the changes not kept left out; rows of that version already there are overwritten, kept or the
  // import abandoned as the user answers. The import and version reports are shown. Nothing for a missing file.
  void ImporterFichierMJP();
  // Converts the fixed-width update file FichierVEL (OEM code page) into FichierMJP, each line labelled
  // LibelleMaj and stamped VersionMAJ, after showing what the file holds; a warning and nothing else for a
  // missing file or a version that is not above 0.
  void ConvertirVELtoMJP();
  const std::string& FichierMJP() const { return FFichierMJP; }
  void SetFichierMJP(const std::string& Valeur) { FFichierMJP = Valeur; }
  int32_t VersionMAJ() const { return FVersionMAJ; }
  void SetVersionMAJ(int32_t Valeur) { FVersionMAJ = Valeur; }
  std::string FichierVEL, LibelleMaj;
  TStringList RapportVEL, RapportMJP, RapportVersion;
  TFormIntErreurs& FormErreurs() { return FErreurs; }

private:
  // The kept-change test of the conversion for a line of kind R (rubric N, order O).
  bool RubriqueVELRetenue(const std::string& Commande, int32_t N, int32_t O);
  void Compter(char Lettre, bool Retenu);
  TStringList RapportComptes(const char* Verbe) const;
  int32_t FVersionMAJ = 0;
  int32_t RubCodeComplette = 0;
  std::string FFichierMJP;
  // Totals and kept counts: RUB, PLP, POD, LIB, LOD, VAR, FIC.
  int32_t FTotaux[7] = {}, FRetenus[7] = {};
  TFormIntErreurs FErreurs;
  // The wait window of the export ("Creation du fichier..."), the import ("Importation en cours...") and the
  // conversion ("Conversion en cours..."), one step per row or line.
  TAttente FAttente{"Attente"};
};

class TMajPaie {
public:
  TMajPaie();
  // Brings DB_C_PAIE up to the delivered version (the highest MAJ_VERSION of MAJ_PAIE): exports the pending
  // changes, copies "C_PAIE.MDB" of the commons folder to "C_PAIE.SAV" beside it, applies the file, then
  // writes VERSION_SOCIALE; then, by the version read first, the catch-up rewrites below (below 40, below
  // 87). With AfficherCompteRendu, a report that is not empty is shown.
  void MettreAJour(bool AfficherCompteRendu);
  // The report of the last run, its caption "Rapport de mise à jour du paramétrage de paie".
  TFormIntErreurs& FormErreurs() { return FErreurs; }
  const std::string& FichierMJP() const { return FFichierMJP; }

private:
  void TraiterFichier();
  void TraiterRubrique(const TypeMajPaie& M);
  void TraiterPlanPaie(const TypeMajPaie& M);
  void TraiterParamODDucs(const TypeMajPaie& M);
  void TraiterLibelle(const TypeMajPaie& M);
  void TraiterLibelleDucs(const TypeMajPaie& M);
  void TraiterVariable(const TypeMajPaie& M);
  void TraiterSuppRubrique(const TypeMajPaie& M);
  void TraiterLigneCaisse(const TypeMajPaie& M);
  void TraiterFichierDonnees(const TypeMajPaie& M);
  void Rapport();

  bool AfficherRapport = true;
  std::string FFichierMJP;
  TImportationSeqRub SeqRub;
  // The wait window of the line processing ("Patientez"), one step per line of the update file.
  TAttente Attente{"Attente"};
  TStringList RapportRubrique, RapportPlanPaie, RapportLibelle, RapportLibelleDucs, RapportParamODDucs,
      RapportVariable, RapportFicDonnees, RapportSuppRubrique, RapportLigneCaisse;
  TFormIntErreurs FErreurs;
};

// The delivered payroll data files the "FIC" changes name. A grid file (".gri") replaces whole grids of the
// firm's commons (DB_C_PAIE): "G" a grid (a "#" code stored without it; the output kind digit "0".."5" gives
// the output flag unless the six flags follow the input labels), "LG" its lines (decimals written with ".").
// A grid already there is asked about when Confirmer, and goes with its lines. A fund file (".cai") adds or
// updates in Base the funds ("C"), DUCS labels ("L"), fund lines ("R") and fund variables ("T"), an empty
// text field keeping what the row held. Both add "Le fichier %s est introuvable !" to Rapport and return
// false for a missing file; a number they cannot read raises EConvertError, the rows written so far kept.
bool ImporterFichierGrilles(const std::string& Fichier, TStringList& Rapport, bool Confirmer);
bool ImporterFichierCaisses(const std::string& Fichier, TStringList& Rapport, const std::string& Base);
// Whether this program is the payroll parameter editor: never here.
bool ModeParametragePaie();

// The catch-up rewrites the run makes for commons of an older parameter version (the version read before
// the run). Below 40: the lines of institutions "A020"/"C067" of funds holding "0579", "0959" or "0993" move
// to "#MORNAY_RT" (those funds become institutions, "I"), those of "0971" then "0954" of funds holding
// "C017", "A150" or "A510" to "#DO_PREV"; unless a statement is numbered "H023" or "H025" already, "G023"
// becomes "H023" with the statement "MORNAY_RT" made from it, "DO_PREV" is made from the first "G025", and
// the "H023"/"H025" statements become institutions' ("Prevoyance " before their label).
void MigrerInstitutionsPrevoyance();
// Below 87: the URSSAF statements whose SIREN and NIC are a former SIRET of LISTE_URSSAF (DB_C_PAIEVR) take
// the office's current SIRET, label and address.
void MigrerIdentifiantsUrssaf();
// A statement Code made from the statement Modele, with its number, fund and label; nothing when the model is
// missing, a report line when Code exists already.
void CopierBordereau(const std::string& Code, const std::string& NumAgr, const std::string& TbCode,
                     const std::string& Lib, const std::string& Modele);

}  // namespace kel
