// The document-management routines the rest of the program calls: each checks that document management is
// available, drives one TDocora operation and frees it. Routines marked (A) do nothing and return their
// failure value when GEDAutorisee is false. Besides: the classification plans of the review cycles, the
// document links of entries ("GED;<id>") and the criteria texts of filed documents.
//
// Filing from other parts of the program (reports, windows' document buttons) goes through
// ArchiverDocumentsGED (or ArchiverDocumentGED for the current exercise). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"
#include "platformlink/U_DemandeGED.h"
#include "platformlink/U_Docora.h"

namespace kel {

class TKELTable;

// TypeProgrammeGED is 2 and the collaborator has the right "TGED" on the open dossier.
bool GEDAutorisee();
// 0 without the right "TPGD"; otherwise 1 when the document management is configured, else 2.
int32_t DroitPlanClassementGED();

// The options of a filing.
struct TOptionsArchivageGED {
  bool ForcerAuto = false;
  bool ForcerManuel = false;
  bool DansAutreDossier = false;
};

// Files the document entries ("path;name;signature;criteria") under the plan of CodePlan (automatically when
// the plan says so and has a node, else through the program's choice): the document's id or -1.
int32_t ArchiverDocumentsGED(const std::string& CodePlan, const std::vector<std::string>& Documents,
                             TOptionsArchivageGED Options, TExerciceGED ExerciceGED, int32_t ArbogedIDDefaut,
                             TDateTime DateGed, bool AfficherMessage);
// The same for the current exercise, without default node.
int32_t ArchiverDocumentGED(const std::string& CodePlan, const std::vector<std::string>& Documents,
                            TOptionsArchivageGED Options, TDateTime DateGed, bool AfficherMessage);
// (A) One entry filed automatically into the node; -1 for a failure.
int32_t ArchiverDocumentsAutoGED(int32_t ArbogedID, const std::string& ArbogedCH, const std::string& Document,
                                 TExerciceGED ExerciceGED, bool AfficherMessage);
// (A)
void ArchiverListeFichiersGED(TStringList& ListeResultat, const TStringList& ListeInfos, TExerciceGED ExerciceGED,
                              bool AfficherMessage);

// (A) each.
bool ChoisirPlanClassementGED(std::string& ArbogedCh, int32_t& ArbogedID, bool NiveauDossier);
void OuvrirDocumentGED(int32_t DaaId);
void OuvrirDossierGED(int32_t ArbogedID);
bool RecupererDocumentGED(int32_t& DaaId, std::string& DocNom);
bool RecupererMultiDocumentsGED(TStringList& ListeDoc, bool AvecExtention);
bool CreerDocumentModeleGED(int32_t& DaaId, std::string& DocNom, TExerciceGED ExerciceGED, std::string& ArbogedCH,
                            TValModele Modele);
void CreerListeDocumentsModeleGED(TStringList& ListeResultat, const TStringList& ListeInfos, TExerciceGED ExerciceGED,
                                  bool AfficherMessage);

// (A) Deletes the stored document; true when the component did.
bool SupprimerDocumentGED(int32_t DaaId);
// The document's name and node label; false when unknown.
bool InfosDocumentGED(int32_t DaaId, std::string& NomDocument, std::string& LibelleArbo, bool AvecExtension);
std::string CodeDossierSessionGED();
// The label and the classification path of a stored document (its name and its node); false when not found.
bool LireDocumentGED(int32_t DaaId, std::string& Libelle, std::string& Chemin);
// "Racine" for an empty path, the path unchanged when it begins with "Racine", otherwise "Racine", a tab and the
// path.
std::string NormaliserCheminGED(const std::string& Chemin);

// The default node of a review cycle (PLAN_CLASSEMENT_CYCLE, the default row first): "" and -1 when none.
void PlanClassementCycle(const std::string& CycCode, std::string& ArbogedCH, int32_t& ArbogedID);
// The date a document added for ExerciceGED is stored with: the end of that exercise; with no exercise chosen
// (the "all exercises" view), the end of N+1 when the revision date is after the end of N, else the end of N.
TDateTime FinExerciceGED(TExerciceGED ExerciceGED);
// Appends the picked documents ("id;name;path;included") to Table with the key value and the date
// FinExerciceGED gives.
void AjouterDocumentsDansTable(const TStringList& Liste, TKELTable& Table, TExerciceGED ExerciceGED,
                               const std::string& ChampDate, const std::string& ChampNom, const std::string& ChampCle,
                               const std::string& CodePlan, const std::string& ValeurCle);

// Writes "GED;<id>" (empty for -1) on the entry ('P') or entry line ('B') Code, current or history.
void AffecterLienGED(bool Courant, char Genre, int32_t Code, int32_t DaaId);
bool EstLienGEDDocument(const std::string& Lien);
// The nodes of the open dossier's classification plan, each once, through the document-store link; none when the
// link does not connect.
std::vector<int32_t> NoeudsPlanClassementDossier();
int32_t IdDocumentLienGED(const std::string& Lien);
// "Appli=Comptabilité;Origine=<Origine>;Valeur=<Valeur>".
std::string FormaterCriteresGED(const std::string& Origine, const std::string& Valeur);
// "yyyymmdd" read as a date; 0 for anything else.
TDateTime DateGEDEnDate(const std::string& Texte);

}  // namespace kel
