// "Recherche écriture": the posted lines found by the amount search (entries/forms/RechercheSomme.h), from which the
// user views an entry, moves a line to another account, changes a label, or, in selection mode, picks a line and
// its account for the caller. Lines of earlier exercises on the legend's blue, after the exercise on its yellow.
// Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "entries/forms/RechercheSomme.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormRechercheSomme : public TKELForm {
  Q_OBJECT
public:
  explicit TFormRechercheSomme(QWidget* Parent = nullptr);

  // The criteria of the next search.
  TCriteresRechercheSomme Criteres;
  bool Revision = false;  // entries shown with the viewer's management panel
  // Codes of the lines the user left the window on; a line was moved to another account during the visit.
  std::vector<int32_t> ListeLeCodeSelect;
  bool TransfertImputation = false;
  // The line the user left on: its euro balance (debit minus credit) and its account.
  Currency FSolde;
  std::string FCptCode;
  std::string NumCompteRetour;
  int32_t ColonneTri = 0;
  bool TriCroissant = true;

  // Shown modally ("&Sélection" only in selection mode); the account chosen in selection mode (else empty).
  int AfficherFeuille(bool ModeSelection, std::string& CompteRetour);
  // Runs (or reruns) the search with the current criteria.
  void GestionAnteriorite();
  void SetLettrage(bool Valeur) { CheckBoxLettrage->setChecked(Valeur); }

  // The prior-year viewer, of a library above this one, installed by the program's window start-up; none
  // installed: an earlier exercise's line is not viewed.
  static void DefinirVisuEcrHistorique(std::function<void(int32_t HeCode, int32_t HleCode)> Visualiser);
  static bool VisuEcrHistoriqueInstallee();

  // The lines shown, in the grid's order.
  const std::vector<TLigneRechercheSomme>& LignesAffichees() const { return FAffichees; }
  const TLigneRechercheSomme* LigneCourante() const;
  void PositionnerSur(int32_t LeCode);
  void ClicTitre(int32_t Colonne);
  void AppliquerFiltres();

  QTableWidget* GrilleResultat;
  QCheckBox* CheckBoxLettrage;
  QCheckBox* CheckBoxPartiel;
  QCheckBox* CheckBoxCentralisation;
  QLabel *LabelNMoins, *LabelN, *LabelNPlus;
  QPushButton* BitBtnSelection;
  QPushButton* BitBtnPrecedent;
  QPushButton* BitBtnVisu;
  QPushButton* BitBtnTrf;
  QPushButton* BitBtnModifLib;
  QPushButton* BitBtnFermer;

  void VisualiserEcriture();
  void TransfererImputation();
  void ModifierLibelle();

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void Quitter(int Resultat, bool Selection);
  void RemplirGrille();
  void ActualiserBoutons();
  void Relancer(int32_t LeCode);
  std::vector<TLigneRechercheSomme> FLignes, FAffichees;
  bool FModeSelection = false;
};

}  // namespace kel
