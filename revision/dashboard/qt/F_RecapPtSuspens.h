// The points-in-suspense recap (TFormRecapPtSuspens): the review notes of the dossier, account by account (its
// computed notes with their amounts, a total row, then its account notes), narrowed by exercise, status,
// finished or not, dates, cycles, categories, collaborators and account; in the list the reviewer ticks a note
// finished, changes its status or category, opens its account's notes, positions the calling revision window
// on its account, or prints the list (TFormEditionPtSuspens). One instance through the program's form registry
// (FormRecapPtSuspens). Qt 6 Widgets, main thread, dossier and commons open.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "revision/dashboard/RecapPtSuspens.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormRecapPtSuspens : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRecapPtSuspens(QWidget* Parent = nullptr);
  ~TFormRecapPtSuspens() override;

  // The grid's columns.
  enum { colCache, colCycle, colCompte, colNote, colMontant, colCategorie, colEtat, colStatut, colRegle, colCollab, colDate };

  // Opens the window. With OuverturePtSuspens and no note in suspense in the dossier: the warning "Il n'y a
  // aucune note de compte définie comme point en suspens !" and no window. With a calling window: non-modal, the
  // "&Rafraîchir" button shown, "Se positionner sur ce compte en révision" when the caller is the revision
  // window; RafraichirAppelante is what asks that window to refresh on an account (also on closing). Without
  // one: modal, both hidden.
  void AfficherFeuille(bool ExerciceN, QWidget* FicheAppel = nullptr,
                       std::function<void(const std::string& Compte)> RafraichirAppelante = {});

  // The cycle code put in the cycle filter at opening (cleared on closing).
  std::string Cycle;
  // The category code put in the category filter at opening, after the filters are emptied (cleared on closing):
  // the dashboard's category counts open the list on their category.
  std::string Categorie;
  // The account the user asked the revision window to show; cleared at each showing.
  std::string CptPositionne;
  bool OuverturePtSuspens = false;

  // Load and fill (the caption after the status), then the grid alone from the loaded notes.
  void Recharger();
  void RemplirGrille();
  TFiltreRecap Filtre() const;
  // The notes window of the selected row's account ("Aucune note n'est sélectionnée !" without one), then the
  // list loaded again on the same row.
  void VisualiserNote();
  // "Aucun compte sélectionné !" without one; otherwise CptPositionne and the caller's refresh.
  void PositionnerCompte();
  // The finished box of a row stored (refused and unticked on a note without status).
  void EnregistrerTerminee(int Ligne);
  void CocherDecocher();
  // The drop-down changes of a row.
  void ChangerStatut(int Ligne, int Statut);
  void ChangerCategorie(int Ligne, int Index);
  // The three choosers (cycles, categories, collaborators), ticked codes written as "A;B;" and the list reloaded.
  void ChoisirCycles();
  void ChoisirCategories();
  void ChoisirCollaborateurs();

  const std::vector<TNoteRecap>& Notes() const { return FNotes; }
  const std::vector<TLigneRecap>& Lignes() const { return FLignes; }
  const std::vector<std::pair<std::string, std::string>>& Categories() const { return FCategories; }
  const std::vector<std::pair<std::string, std::string>>& Collaborateurs() const { return FCollaborateurs; }
  bool MultiFenetrageActif() const { return FMultiFenetrageActif; }

  QTableWidget* AdvColumnGridPtSuspens;
  std::array<QRadioButton*, 4> RadioExercice;  // "N", "N+1", "N et N+1", "N-1"
  std::array<QRadioButton*, 3> RadioStatut;  // "Tous", "Pt en suspens", "Permanente"
  std::array<QRadioButton*, 3> RadioTerminees;  // "Tous", "Terminées", "Non terminées"
  QCheckBox *CheckBoxDebut, *CheckBoxFin;
  QDateTimeEdit *DateTimePickerDebut, *DateTimePickerFin;
  QLineEdit *EditCycle, *EditCategorie, *EditCollab, *EditCompte;
  QPushButton *BitBtnChoixCycle, *BitBtnCategorie, *BitBtnChoixCollab;
  QPushButton *XPBitBtnVisu, *XPBitBtnEdition, *XPBitBtnrafraichir, *XPBitBtnFermer;
  QMenu* PopupMenu;
  QAction *MenuItemCocherDecocher, *MenuItemVisualiserLaNote, *MenuItemPositionnerCpt;

  // "&Edition": the filters turned into the print's selection, then its preview (F_EditionPtSuspens.cpp).
  void XPBitBtnEditionClick();

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Charger();
  void Fermeture();
  TNoteRecap* NoteDeLigne(int Ligne);
  void AfficherEtat(int Ligne);
  void Tamponner(int Ligne);
  void RechargerSurLigne();

  QPointer<QWidget> FFicheAppelante;
  std::function<void(const std::string&)> FRafraichirAppelante;
  bool FMultiFenetrageActif = false;
  bool FRemplissage = false;
  std::vector<TNoteRecap> FNotes;
  std::vector<TLigneRecap> FLignes;
  std::vector<std::pair<std::string, std::string>> FCategories, FCollaborateurs;
};

// The program's recap, made by the form registry on first use.
TFormRecapPtSuspens& FormRecapPtSuspens();

}  // namespace kel
