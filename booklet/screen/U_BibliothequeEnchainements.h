// The upper half of the booklet generation screen without its widgets: the library of chains of the two
// booklet bases (the firm's own chains before the delivered ones, a firm chain hiding the delivered chain of
// the same code), the states each chain shows for the open dossier, the extra states of a master state, and
// the working list of selected states (TMP_ETATS_SEL) with every gesture that adds, removes or orders them.
//
// Node indexes: every node of the chain tree has one entry in ListeEtaCode, in depth-first order, so that the
// entry's index is the node's absolute index ("*" + chain code, the state code, "£" + master code for an
// "Etats supplémentaires" node); the extra-states tree has one entry per node in ListeIllimiteEtaCode.
//
// Guarantees: codes reach SQL only as quoted literals. A gesture on the list does nothing while the screen
// shows a firm model (its list is fixed) or while the library is loading. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "booklet/SelectionsModele.h"
#include "foundation/KELListes.h"

namespace kel {

class TKELTable;
class TMemTable;

// What the open dossier and the screen's options say about which states show.
struct TCriteresPlaquette {
  char Imposition = '\0';
  std::string RegimeFiscal, PlanReference;
  bool MereIntegree = false, FilleIntegree = false;
  // The 2025 chart of accounts applies at the start of period 1.
  bool Npc = false;
  // "Afficher tous les régimes", "Uniquement les états perso."
  bool TousRegimes = false, UniquementPerso = false;
  // The folder of delivered layouts and the screen's "Millésime Cerfa".
  std::string RepEtats, Millesime;
};
// The open dossier's values, the options left unchecked, the year and folder empty.
TCriteresPlaquette CriteresDossierEnCours();

// The columns of a chain's state, looked up in the firm's states, then in the delivered ones.
struct TEtatEnchainement {
  std::string EtaCode, Lib, Vre, VreNpc, Imp, Rf, If, PrCode, Maitre;
  bool Mil = false, Edi = false;
};
// Found in neither: the label "ETAT INTROUVABLE !" (empty for an empty code), the rest empty. Transmissible
// only as a delivered state: a firm state never is.
TEtatEnchainement ColonnesEtatEnchainement(const std::string& EtaCode, TMemTable& Perso, TMemTable& Standard);
// Every criterion of the taxation, regime, group and chart must hold; an empty one fails.
bool EtatPasseFiltreRegime(const TEtatEnchainement& Etat, const TCriteresPlaquette& Criteres);
// A state whose layout depends on the form year shows only when that year's layout file exists.
bool EtatPasseMillesime(const TEtatEnchainement& Etat, const TCriteresPlaquette& Criteres);
// The layout edited or printed for the state: its 2025-chart layout when that chart applies and it has one.
std::string LayoutEtat(const TEtatEnchainement& Etat, bool Npc);
// The layout the layout editor opens for a state of either base; EGestion "Etat non paramétré !" for a state
// no base has or one without a layout.
std::string LayoutEditeurEtat(const std::string& EtaCode, bool Npc);
// That layout opened in the layout editor for the vintage Millesime: a state it cannot open is said as a warning,
// another failure as an error; the end of the process passes on.
void OuvrirEditeurEtat(const std::string& EtaCode, bool Npc, const std::string& Millesime);

enum TTypeNoeudEnch : int32_t { tneEnchainement, tneEtat, tneSupplementaires };

struct TNoeudEnch {
  TTypeNoeudEnch Type = tneEtat;
  std::string Libelle;
  // Absolute index of the node (its entry in ListeEtaCode or ListeIllimiteEtaCode).
  int32_t Indice = 0;
  bool Edi = false;
  bool Perso = false;  // a chain of the firm's base
  std::vector<TNoeudEnch> Enfants;
};

// Node images, by position in the screen's image list.
enum TImageNoeud : int32_t {
  inSelectionne = 0, inEnchainement = 1, inEtat = 2, inOk = 3, inEtatEDI = 4, inSupplementaires = 5,
  inEDISelectionne = 6
};

class TBibliothequeEnchainements {
public:
  TBibliothequeEnchainements();
  ~TBibliothequeEnchainements();
  TBibliothequeEnchainements(const TBibliothequeEnchainements&) = delete;
  TBibliothequeEnchainements& operator=(const TBibliothequeEnchainements&) = delete;

  // Reloads both in-memory state tables and rebuilds the chain tree for those criteria.
  void Charger(const TCriteresPlaquette& Criteres);
  // The tree rebuilt from the tables already loaded.
  void ConstruireArbre(const TCriteresPlaquette& Criteres);

  const std::vector<TNoeudEnch>& Arbre() const { return FArbre; }
  const TStringList& ListeEtaCode() const { return FListeEtaCode; }
  const std::set<int32_t>& ListeIndexEnchPers() const { return FIndexPers; }
  TMemTable& EtatsPerso() const;
  TMemTable& EtatsStandard() const;
  const TCriteresPlaquette& Criteres() const { return FCriteres; }

  // "Rechercher...": the states offered, the firm's whole, or the delivered ones of every chart or of the
  // dossier's (in company-access mode an EDI one only for the firm's collaborator), filtered until
  // FinRecherche.
  TMemTable& OffreRecherche(bool BasePerso);
  void FinRecherche();

  // In the firm's states, else in the delivered ones, whatever the tree's options.
  bool ChercherEtat(const std::string& EtaCode) const;
  // The columns of a state as the tree shows it.
  TEtatEnchainement Etat(const std::string& EtaCode) const;
  // The node at that absolute index of the chain tree, null when none; its parent (null for a chain).
  const TNoeudEnch* Noeud(int32_t Indice) const;
  const TNoeudEnch* Parent(int32_t Indice) const;

  // The extra-states tree of a master state in a chain: the firm's states of that master, then the
  // delivered ones not listed yet (by ETA_INDICE, ETA_CODE). EGestion "Etat ayant le code "%s" non trouvé !"
  // when the master itself is in neither base.
  void ChargerEtatsSupplementaires(const std::string& Maitre, const std::string& Enchainement);
  const std::vector<TNoeudEnch>& ArbreSupplementaires() const { return FSupplementaires; }
  const TStringList& ListeIllimiteEtaCode() const { return FListeIllimite; }

private:
  void AjouterEnchainements(bool Perso, const std::set<std::string>& Maitres,
                            std::set<std::string>& CodesPerso);
  struct TDonnees;
  std::unique_ptr<TDonnees> D;
  TCriteresPlaquette FCriteres;
  std::vector<TNoeudEnch> FArbre, FSupplementaires;
  TStringList FListeEtaCode, FListeIllimite;
  std::set<int32_t> FIndexPers;
};

enum TChargementEtats : int32_t { ceAucun, ceInit, ceRechargement };

// The working list of selected states over TMP_ETATS_SEL (made by CreerTableEtatsSel) and the images of
// both trees that follow it.
class TSelectionEtats {
public:
  explicit TSelectionEtats(TBibliothequeEnchainements& Bibliotheque);
  ~TSelectionEtats();
  TSelectionEtats(const TSelectionEtats&) = delete;
  TSelectionEtats& operator=(const TSelectionEtats&) = delete;

  // The table over TMP_ETATS_SEL, in TES_ORDRE order; open again when a refresh of the temporary database
  // (a generation run writing its results) closed it.
  TKELTable& Table() const;
  const std::set<std::string>& ListeEtatsSelectionnes() const { return FSelectionnes; }
  // The codes of the list read again from the table.
  void RelireSelection();
  // Every row deleted.
  void Vider();

  // A dossier model: only then does the list change.
  bool ModeleDossier = true;
  bool ModeleModifie = false;
  TChargementEtats ChargementEtats = ceAucun;

  // The image of a node of the chain tree / of the extra-states tree.
  int32_t ImageNoeud(int32_t Indice) const;
  int32_t ImageSupplementaire(int32_t Indice) const;
  // Every node its unselected image, then the selected image to each state in the list.
  void ActualiserImagesArbre();

  // Double-click or space on a node of the chain tree: a node shown selected is deselected, any other
  // selected (an "Etats supplémentaires" node is left to the caller: the focus moves).
  void BasculerNoeud(int32_t Indice);
  // The context menu "&Sélection": a state is always added (one more row); a chain behaves as BasculerNoeud.
  void MenuSelection(int32_t Indice);
  void BasculerSupplementaire(int32_t Indice);
  // The chain tree's node selected or deselected: a state, or every state directly under a chain.
  void SelectionnerNoeud(int32_t Indice, bool Selectionner);
  void SelectionnerSupplementaire(int32_t Indice, bool Selectionner);
  // The state's rows: one appended at the next position, or every row of the code deleted.
  void BasculerEtatSelection(const std::string& EtaCode, const std::string& Libelle, bool Selectionner,
                             int32_t& Ordre);
  // A model's row appended as it was saved (its transmissible flag read again).
  void AjouterLigne(const TLigneSelectionModele& Ligne);
  // -1 for an empty list, else the greatest position.
  int32_t DernierOrdre() const;

  // "&Retirer": the current row; "Retirer tout"; up (-1) and down (+1).
  void RetirerEtatCourant();
  void RetirerTout();
  void Deplacer(int32_t Pas);

  // "Rechercher...": the checked codes of the chosen table (the firm's or the delivered one) appended in
  // that order, each taking the next position even when it is skipped (absent from the table, or already
  // listed). Ajoute, when given, is called after each row appended (the progress of the wait). The codes added.
  TStringList AjouterEtatsRecherches(const TStringList& Codes, bool BasePerso, const std::function<void()>& Ajoute = {});

private:
  void Ajouter(const std::string& EtaCode, const std::string& Libelle, int32_t Ordre);
  TBibliothequeEnchainements& B;
  std::unique_ptr<TKELTable> FTable;
  std::set<std::string> FSelectionnes;
  std::vector<int32_t> FImages, FImagesSupp;
};

}  // namespace kel
