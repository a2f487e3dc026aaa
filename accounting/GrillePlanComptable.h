// The rules of the chart's grid editor without a window: its columns, which cell applies to which account,
// the texts its calculated columns show, the choices of its lists, the filter of a tab, the move of the Tab
// key, the checks of a typed value, the web copy's update of a posted account, and the removals of analytic
// splits and free-field texts that follow when an account leaves them. Main thread, dossier open.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounting/ReglesCompte.h"

namespace kel {

class TCleValeur;
class TMemTable;

// The grid's columns, in its order (0 is the row marker).
enum TColonneGrillePC {
  gpcMarqueur = 0, gpcCode, gpcLibelle, gpcRegroupement, gpcJournalCentra, gpcLettrable, gpcLetNonRAN, gpcCollectif,
  gpcPlanEch, gpcCompteHT, gpcMultiHT, gpcCodeTVA, gpcCA3, gpcCA12, gpcTypeTVA, gpcIntraComm, gpcMasque, gpcLangue1,
  gpcLangue2, gpcJnlCentr, gpcSaisieInterdite, gpcRadical, gpcDevise, gpcQuantite, gpcCleRepartition, gpcAnalytique,
  gpcChampsLibres, gpcChampLibre1, gpcChampLibre2, gpcModeEco, gpcModeFis,
  gpcNombreColonnes
};

enum TEditeurGrillePC { egAucun, egTexte, egListe, egListeSaisie, egCase, egBouton };

struct TColonneGrillePCDef {
  const char* Champ;  // empty for the marker
  const char* Titre;
  TEditeurGrillePC Editeur;
  int Largeur;  // the width before the tab and the dossier's settings hide it
};
const std::array<TColonneGrillePCDef, gpcNombreColonnes>& ColonnesGrillePC();

// The tabs: "Généraux", "Clients", "Fournisseurs".
enum TOngletGrillePC { ogGeneraux = 0, ogClients, ogFournisseurs };
char CategorieOnglet(TOngletGrillePC Onglet);

// The settings of the open dossier the cell rule reads, taken once when the window shows.
struct TContexteGrillePC {
  TRacinesTVA Racines;
  bool GestionEcheances = false;
  int NiveauxAna = 0;
  bool Ana12345 = false, Ana6 = false, Ana7 = false;
  bool ChampLibre1 = false, ChampLibre2 = false;  // free fields managed
  std::string TypesChampLibre1, TypesChampLibre2;  // PS_CHAMP_LIBRE<n>_TYPE_CPT
  bool ImmoAuto = false;  // PAR_NIVO_GENAUTO_IMMO "O"
  bool MultiDevise = false, Quantites = false;
};
// Read from the dossier's parameters (PARAMETRE, PARAMETRE_SAISIE, PARAMETRE_COMPTA) and VAT settings.
TContexteGrillePC ChargerContexteGrillePC();

// The cell of that column does not apply to the account (IntraComm: the account's CPT_INTRA_COMM). EGestion
// "Colonne non gérée !" for a column outside the grid.
bool ColonneBloqueePC(const std::string& Code, int Colonne, bool IntraComm, const TContexteGrillePC& Contexte);

// The width of a column in that tab under those settings (0 hides it).
int LargeurColonnePC(int Colonne, TOngletGrillePC Onglet, const TContexteGrillePC& Contexte);

// The filter of a tab: non-collective accounts of the category, beginning with the root when one is given
// (its quotes doubled so that it stays one literal).
std::string FiltreCategoriePC(char Categorie, const std::string& Racine);

// The accounts the tab offers as the excluding-VAT account, and as the collective.
bool CompteHTDeLOnglet(TOngletGrillePC Onglet, const std::string& Code);
bool CollectifDeLOnglet(TOngletGrillePC Onglet, const std::string& Code);
// The collectives the list of column 7 offers an account, among those of its tab.
std::vector<std::string> CollectifsProposes(const std::string& Code, const std::vector<std::string>& Collectifs);

// "* - Tous", "R - Aucun", ... and the text shown for a stored CPT_JNL_CENTR ("R - Aucun" for any unknown).
const std::vector<std::string>& ChoixJournalCentra();
std::string JournalCentraAffiche(const std::string& Valeur);
// The stored letter of a chosen text: its first letter, "R" for an empty one.
std::string JournalCentraStocke(const std::string& Texte);
// The return lines the CA3 and CA12 columns offer (after an empty item).
const std::vector<std::string>& LignesCA3Grille();
const std::vector<std::string>& LignesCA12Grille();
// "Linéaire", "Dégressif", "Unité d'oeuvre" for "L", "D", "M", else "Non amort.".
std::string ModeAmortissementAffiche(const std::string& Mode);
// CPT_ECR_TYPE of a mask text "code - label": the part before the first "-" trimmed, empty without "-".
std::string CodeMasqueAffiche(const std::string& Texte);

// Where Tab goes from that cell: the next unlocked visible column to its right, else from column 3 of the next
// row (of the same row on the last one); none from the last column or when no cell qualifies.
struct TCelluleGrille {
  int Ligne = 0, Colonne = 0;
  bool operator==(const TCelluleGrille&) const = default;
};
std::optional<TCelluleGrille> CelluleTabulation(int Ligne, int Colonne, int NombreLignes,
                                                const std::function<bool(int Ligne, int Colonne)>& Accessible);

// The question of a substitution root that crosses from expense or income to balance sheet or back; empty
// when none.
std::string QuestionRadicalIncompatible(const std::string& Compte, const std::string& Radical);

// The web copy's update of the current row of COMPTE (Booleans 0 or 1, texts as parameters).
std::string RequeteSynchroCompteWeb(TMemTable& Comptes);
// Runs the recorded statements in their order inside one write block of the dossier's web copy; a failure
// stops the rest and passes on.
void ExecuterSynchroComptesWeb(const TCleValeur& Liste);

// ---- Removals --------------------------------------------------------------------------------------------
// The analytic rows of the accounts' entry lines deleted, ten accounts a statement.
void SupprimerAnalytiqueComptes(const std::vector<std::string>& Codes);
// The statements of that deletion (ten accounts each), for their reading.
std::vector<std::string> RequetesSuppressionAnalytique(const std::vector<std::string>& Codes);
// The free field's text (1 or 2) emptied on the account's entry lines and archived lines.
void ViderChampLibreCompte(const std::string& Code, int Champ);

// "Appliquer à la sélection": the text of the value in the question, and the question.
std::string TexteValeurSelection(int Colonne, const std::string& Valeur);
std::string QuestionAppliquerSelection(int Colonne, const std::string& Valeur);

// The six fixed-asset defaults of a kind ("ECO" or "FIS") of the account copied to the others' rows of
// PARAM_COMPTE_IMMO, rows made for those without; false, nothing written, when the account has no row.
bool CopierModeAmortissement(const std::string& Source, const std::string& Genre, const std::vector<std::string>& Codes);

}  // namespace kel
