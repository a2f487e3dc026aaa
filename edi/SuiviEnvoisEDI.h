// The rules of the follow-up of the EDI filings: what a requested kind of filing selects in the filing log
// (GEN_EDI_TDFC), the window's title, the statement of the listed rows from the filters, the right a row
// asks of the collaborator, the period shown, the generated file of a row (also once moved into the history
// folders), and the argument lists of the sibling programs that view a file. No windows here; main thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "edi/SegmentsEDI.h"
#include "foundation/KELTypes.h"

namespace kel {

enum TFamillesEnvoisEDI : uint8_t { feAucune, feCompta, fePaie, feDucsMutuelle };

// What one requested kind of filing selects and shows.
struct TSelectionEnvoisEDI {
  std::string Lettre;   // "*", "F", "T", "P", "R", "A", "B", "M", "U", "D", "§", "£"
  std::string TypeEDI;  // the family word of the titles; empty for the combined selections
  TFamillesEnvoisEDI Familles = feAucune;
  int Preset = 0;
  bool Paie = false, TypeDeclVisible = true, PremierVisible = false;
};
TSelectionEnvoisEDI SelectionEnvoisEDI(TTypeEnvoiEdi Type);

std::string TitreGestionEnvoisEDI(const TSelectionEnvoisEDI& Selection, const std::string& CodeCabinet,
                                  const std::string& NomCabinet);

// The filters of the list as the window holds them.
struct TFiltresEnvoisEDI {
  std::string Lettre = "*";
  std::string Famille = "Tous";       // "Tous", "TDFC", "TVA", "Paiement", "Requête", "PART" / "DUCS", "Mutuelle", ...
  std::string TypePaiement = "Tous";  // "Tous", "CVAE", "IS", "TS", "RCM", "TGAP", "TVVI", "PIM"
  std::string Resultat = "Tous";      // "Tous", "Sans compte rendu", "Acceptée", "Acceptée avec anomalie(s)", "Refusée"
  std::string CodeCabinet;
  int32_t Millesime = 0;
  TDateTime Debut = 0, Fin = 0;  // 0: no bound
  bool Partenaire = false;
  bool FiltreDossier = false;
  std::string DossierDebut, DossierFin;
  bool DossierEnCoursSeul = false;  // partner mode: "Dossier en cours"
  std::string DossierEnCours;
  std::string Collaborateur;  // empty: every collaborator
};
// The statement of the listed rows; every value typed by the user is a quoted literal of the data layer.
std::string RequeteEnvoisEDI(const TFiltresEnvoisEDI& Filtres);
// The statement of the default year of a selection, narrowed to the open firm and dossier when given.
std::string RequeteMillesimeEnvoisEDI(const std::string& Lettre, const std::string& CodeCabinet,
                                      const std::string& CodeDossier);

// The function a row asks of the collaborator on its dossier: "RETV" (VAT), "PEDI" (payroll), "CEDI".
std::string FonctionEnvoiEDI(const std::string& TypeEdi);
// Whether the collaborator may see the row: the function on its dossier and the right to open it (Droit:
// function code and dossier code; the connected collaborator's rights by default), and the dossier in
// Dossiers when that list is not empty.
using TDroitEnvoiEDI = std::function<bool(const std::string& Fonction, const std::string& CodeDossier)>;
bool EnvoiEDIVisible(const std::string& TypeEdi, const std::string& CodeDossier,
                     const std::vector<std::string>& Dossiers, const TDroitEnvoiEDI& Droit = nullptr);

// The "Pér." cell of a row.
std::string PeriodeEnvoiEDI(const std::string& TypeEdi, const std::string& Rof, const std::string& Dads);
// The period printed by the payroll edition of the list, from the family label, the period code and the
// DSN period.
std::string PeriodeEditionPaieEDI(const std::string& Famille, const std::string& Rof, const std::string& Dads);
// The values of a stored attestation of the management centre: one "key=value" per line.
std::map<std::string, std::string> LireAttestationOG(const std::string& Texte);
// The names (without folder, sorted) of the files of the folder, not its sub-folders, that match the mask
// and none of the ";"-separated exclusion masks; case is ignored.
std::vector<std::string> FichiersAChoisir(const std::string& Repertoire, const std::string& Filtre,
                                          const std::string& Exclusions);
// The first day of the period of the portals' reports read on a given day: seven days before.
TDateTime DebutPeriodeLectureCR(TDateTime Jour);
// The title suffix of the follow-up of one filing ("-TVA", ...), by selection letter.
std::string SuffixeSuiviEnvoiEDI(const std::string& Lettre);

// The generated file of a row: the path itself when it exists, else the same name in the "Historique" folder
// beside it or in its sub-folders, in the order given. Erreur: "La référence au fichier EDI est absente !" or
// "Le fichier EDI est introuvable !" (and an empty result).
std::string FichierEnvoiEDI(const std::string& Fichier, const std::vector<std::string>& SousDossiers,
                            std::string& Erreur);
// The sub-folders of the history the list and the follow-up look in.
const std::vector<std::string>& SousDossiersListeEnvoisEDI();
const std::vector<std::string>& SousDossiersSuiviEnvoiEDI();

// One listed row of the log, with the texts the list shows.
struct TEnvoiEDI {
  int32_t GET_CODE = 0, GET_MILLESIME = 0;
  std::string CAB_CODE, DOS_CODE, GET_TYPE_ENVOI, GET_NIVEAU_ACC, GET_NIVEAU_ACS, GET_TYPE_EDI, GET_FICHIER, GET_NUM,
      GET_ATTESTATION_OG, GET_MOTIF_CR, GET_MOTIF_ARS, GET_FIC_MOTIF_CR, GET_FIC_MOTIF_ARS, GET_HEURE_RECEPT_CR,
      GET_TYPE_DECL, GET_IDENT_DEST, GET_COL_CODE, GET_ROF, GET_NUM_DECL, GET_DADS;
  bool GET_PREM_ENVOI = false;
  TDateTime GET_DATE = 0, GET_HEURE = 0, GET_DATE_RECEPT_CR = 0;
  Currency GET_MTT_TELEREGLER;
  // Derived: family kind, sending, acceptance labels, times, the recipient shown, the dossier's name.
  std::string GET_TYPE_DECL_NOM, GET_TYPE_ENVOI_NOM, GET_NIVEAU_ACC_NOM, TYPE_DECL, GET_HEURE_FORMATE,
      GET_HEURE_RECEPT_CR_FORMATE, DOS_RS, GET_DEST;
};
// The rows of the statement on the alias that the collaborator may see (EnvoiEDIVisible).
std::vector<TEnvoiEDI> LireEnvoisEDI(const std::string& Alias, const TFiltresEnvoisEDI& Filtres,
                                     const std::vector<std::string>& Dossiers, const TDroitEnvoiEDI& Droit = nullptr,
                                     bool Paie = false);
// The row GET_CODE = Code of the log on the alias, whatever the rights (the dossier's name left empty); false
// when there is none.
bool LireEnvoiEDI(const std::string& Alias, int32_t Code, TEnvoiEDI& Envoi, bool Paie = false);
// DOS_RS of the dossier in the commons; Trouve false (and empty) when there is no such dossier.
std::string RaisonSocialeDossierEDI(const std::string& CodeCabinet, const std::string& CodeDossier, bool& Trouve);
// The GET_CODE of every row whose dossier differs from the row before it (not the first row's).
std::vector<int32_t> RupturesEnvoisEDI(const std::vector<TEnvoiEDI>& Envois);
// The text of a report of the row: rebuilt from its report file when one is named (LireMotifCR), else the
// text stored; Partenaire: the EDI partner's, else the final recipient's.
std::string TexteRapportEnvoiEDI(const TEnvoiEDI& Envoi, bool Partenaire);

}  // namespace kel
