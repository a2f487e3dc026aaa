// "Détail de la sélection": the selection detail of the booklet generation screen's "Avancé...", on the list
// the screen holds (TMP_ETATS_SEL), which it edits and never saves itself: its rows' print and summary ticks,
// labels, pagination and stamps, their order, removal and intercalary sheets; and the presentation options the
// screen keeps in its models and reads when it runs a booklet (firm name, money display, style, language).
//
// Grid: a double click on "Imp." or "Som." toggles it and goes to the label; the space bar on them toggles and
// moves to the next row (past the last, to the label). "Intitulé de l'état", "Page" and "Nb pages" are typed
// ("Auto." or -1: automatic); a double click on "Nom du fichier" chooses the row's file, on "Filigrane" its
// stamp. The grid's right button: "Gestion automatique" (Ctrl+A), "Retirer  la pagination de cet état",
// "Retirer  toute la pagination". "Etat externe..." adds a file, "Etat interne..." the internal editions
// chosen, "Etat biblio..." the states ticked in the state selection window (the list then made again from
// order 0, automatic pagination and no stamp), "Etat KEL GED..." a document of the document store (none
// without the store). "Créer ench..." (its right) makes a firm chain of the list.
//
// On a firm model (from the firm models' list: ModeleDossier and FicheParentChoixEnch false) the window loads
// the model's lines into the list and its options, shows the characteristics of the dossiers it suits, and on
// closing, when anything changed, asks whether to save it; the screen's own list and options, which the model
// borrowed, are then put back as they were. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "booklet/screen/U_ListesModeles.h"
#include "foundation/KELListes.h"
#include "ui/qt/TFicheBDD.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace kel {

class TBibliothequeEnchainements;
class TSelectionEtats;

// The multiple choice over the codes of a query (code, then label): the codes of Texte ticked first; on OK
// Texte becomes the codes ticked, each followed by ";", or "*" for none. False when cancelled.
bool ChoisirCodesModele(std::string& Texte, const std::string& Base, const std::string& Sql, const std::string& Titre);

class TFormDetailChoixEnch : public TFicheBDD {
  Q_OBJECT
public:
  TFormDetailChoixEnch(TSelectionEtats& Selection, TBibliothequeEnchainements& Bibliotheque, QWidget* Parent = nullptr);

  // The list shown and the window run modally; afterwards ModeleAvanceModifie says whether anything changed.
  // A model no longer there (a dossier model in the dossier's base, a firm model in the firm's), or none:
  // "Modele introuvable !", the window not shown, false.
  bool Afficher();
  // The model edited (MOD_CODE), a dossier model's (the screen's list, saved by it) or a firm model's.
  int32_t CodeModele = 0;
  bool ModeleDossier = true;
  // Opened from the generation screen: the list is the screen's, nothing is loaded or saved here.
  bool FicheParentChoixEnch = true;
  // The firm model was just added: it gets its first option lines; cleared on closing.
  bool NouveauModeleCab = false;
  int32_t Millesime = 0;
  bool ModeleAvanceModifie = false;
  // The option lines changed while the window was open, "<name>=<value>".
  TStringList ListeChangementINFOS_MODELE;

  // The options as a model's lines give them (the screen's: not the cover page and summary), and one applied;
  // false for a name that is not this window's.
  std::vector<std::pair<std::string, std::string>> Reglages() const;
  bool Appliquer(const std::string& Nom, const std::string& Valeur);
  // What the run reads: the firm's name shown, every amount in cents, the style layout (empty: none), the
  // language (0 standard, 1 and 2).
  bool RaisonSocialeCabinet() const;
  bool ToutEnCentimes() const;
  std::string Style() const;
  int LangueChoisie() const;

  QTableWidget* Grille = nullptr;
  QPushButton *BitBtnRetirerTout = nullptr, *BitBtnRetirer = nullptr, *BitBtnMonter = nullptr, *BitBtnDescendre = nullptr,
              *BitBtnFiligranes = nullptr, *BitBtnIntercalaire = nullptr, *BitBtnEtatExterne = nullptr,
              *BitBtnEtatInterne = nullptr, *BitBtnEtatBiblio = nullptr, *BitBtnCreerEnch = nullptr,
              *BitBtnEtatGED = nullptr, *BitBtnFermer = nullptr;
  // "Créer ench..." offered ("QPCE").
  bool DroitCreerEnchainement = false;
  // The code asked, then the label; a firm code refused, a delivered one asked about; the chain made.
  void CreerEnchainement();
  QMenu* MenuPagination = nullptr;
  QAction *ActionAutomatique = nullptr, *ActionRetirerPagination = nullptr, *ActionRetirerToutePagination = nullptr;
  QCheckBox* CheckBoxRSCabinet = nullptr;  // "Raison sociale du cabinet"
  QButtonGroup* RadioGroupCts = nullptr;   // "Affichage monétaire"
  QCheckBox* CheckBoxStyle = nullptr;      // "Style"
  QComboBox* ComboBoxStyle = nullptr;
  QButtonGroup* RadioGroupLangue = nullptr;  // "Langue"
  // A firm model's cover page and summary layouts (the generation screen keeps its own for its models).
  QWidget* PanelSommaires = nullptr;
  QCheckBox* CheckBoxSommaire = nullptr;   // "Page de garde"
  QComboBox* ComboBoxSommaire = nullptr;
  QCheckBox* CheckBoxSommaire2 = nullptr;  // "Sommaire"
  QComboBox* ComboBoxSommaire2 = nullptr;

  // The characteristics of a firm model: "Libellé du modèle :", "Imposition", "Régime fiscal", "Intégration
  // fiscale", "O.G.A. / Viseur c.", "Code NAF (* = tous)", "Type de dossier (* = tous)".
  QWidget* PanelCaracteristiques = nullptr;
  QLabel* LabelLibelleModele = nullptr;
  QButtonGroup *RadioGroupImposition = nullptr, *RadioGroupRegime = nullptr, *RadioGroupIntegration = nullptr,
               *RadioGroupOga = nullptr;
  QLineEdit *EditNaf = nullptr, *EditTypeDossier = nullptr;
  QPushButton *BtnNaf = nullptr, *BtnTypeDossier = nullptr;

  // The grid's columns.
  enum { colImp, colSom, colLibelle, colFichier, colPage, colNbPages, colFiligrane };

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void Remplir(int Ligne, int Colonne);
  // A row's texts from the table's current row.
  void AfficherLigne(int Ligne);
  // The table's cursor on a row of the grid; false when it has none.
  bool Positionner(int Ligne);
  void Modifie();
  void Basculer(int Ligne, int Colonne);
  void Saisie(int Ligne, int Colonne);
  void ChoisirTamponLigne(int Ligne);
  // The file chooser over the statements folder ("Etats PDF" first when Pdf): the file chosen, empty for none.
  std::string ChoisirFichier(bool Pdf);
  void ChoisirFichierLigne(int Ligne);
  void AjouterEtatExterne();
  void AjouterEtatsInternes();
  void AjouterEtatsBibliotheque();
  void AjouterDocumentGED();
  void Deplacer(int Pas);
  void Paginer(bool Automatique, bool Toutes);
  void Noter(const std::string& Nom, const std::string& Valeur);
  // A firm model's lines and characteristics read; false (said) when it is gone.
  bool ChargerModeleCabinet();
  void FermerModeleCabinet();
  // "..." of the activity codes or of the dossier types: the codes ticked, each followed by ";", or "*".
  void ChoisirCodes(QLineEdit* Texte, const std::string& Base, const std::string& Sql, const std::string& Titre);
  TCaracteristiquesModele FCaracteristiques;
  TSelectionEtats& FSelection;
  TBibliothequeEnchainements& FBibliotheque;
  bool FOuvert = false, FRemplissage = false;
};

}  // namespace kel
