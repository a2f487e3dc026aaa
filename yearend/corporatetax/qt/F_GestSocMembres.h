// "Liste des sociétés membres" (TFormGestSocMembres): the members of the parent dossier's tax-consolidation
// group, the parent in green, the entered members ("SAISI") in yellow after the dossier members; an entered
// member deleted with its statements, the entries and exits in N and N+1 and the first exercises marked (the
// program's images 112 and 67), the member lists and the entered members' typed statements printed; on
// closing after a change, the group's statements generated again on request. AfficherFeuille opens the group
// (sort keys, refresh from the members' dossiers on request, former members removed) and shows the window
// modally. Qt 6 Widgets, main thread.
#pragma once

#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>

#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/corporatetax/group/GestSocMembres.h"

namespace kel {

class TApercuSaisiesGroupe;

class TFormGestSocMembres : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestSocMembres(QWidget* Parent = nullptr);
  ~TFormGestSocMembres() override;

  // The program's images of the grid's marks, and the item data that holds a mark's image.
  static constexpr int ImagePremierExercice = 67, ImageSortie = 112;
  static constexpr int RoleImage = Qt::UserRole + 1;

  // Opens the group of DosCode for statements closing on DateFin, forms of Millesime; SeuleCVAE: the CVAE
  // turnover only. Returns when the window closes.
  void AfficherFeuille(const std::string& DosCode, TDateTime DateFin, int32_t Millesime, bool SeuleCVAE);

  // The group's rules and working state of this opening (null before it).
  TGestSocMembres* Groupe() const { return FGroupe.get(); }
  // The entered members' forms, typed and printed (null before an opening).
  TApercuSaisiesGroupe* ApercuSaisies() const { return FApercuSaisies.get(); }
  // The typed statements of every entered member (0) or of one, printed.
  void LancementEditionsSaisies(int32_t CodeLsm);

  // Columns: fixed, "Code", "Raison sociale", "SIREN", "NIC", "Sortie", "1 er Ex.", "Sortie N+1",
  // "1 er Ex. N+1", the member key (hidden), "CA CVAE (2059E)".
  QTableWidget* DBAdvGridSocietesFilles;
  QPushButton *BtnAjouter, *BtnSupprimer, *BtnModifier, *BtnEntrerSortir, *BtnPremierExercice, *BtnSocMembres, *BtnSocSorties, *BtnEtatsSaisis, *BtnFermer;
  QMenu *MenuEntrerSortir, *MenuPremierExercice;
  QAction *ActionSortieN, *ActionSortieNP1, *ActionPremierN, *ActionPremierNP1;
  // The grid's popup menu: "Ajouter", "Supprimer", "Détail", "Sortir (N)", "Sortir (N+1)", "Actualiser" (no action).
  QMenu* PopupGrille;
  QAction *PopupAjouter, *PopupSupprimer, *PopupDetail, *PopupSortieN, *PopupSortieNP1, *PopupActualiser;

private:
  void RafraichirGrille();
  void MajBoutons();
  // Before the popup opens: the exits shown as the "Entrer/Sortir société" button is, "Détail" as "&Modifier...".
  void PreparerPopup();
  int32_t LsmCourant() const;
  std::string CodeCourant() const;
  void Supprimer();
  void Ajouter();
  // The member list of kind Type (TEdSocMembre) previewed; an empty one says so.
  void EditerListe(int Type);
  void Modifier();
  void Fermeture(bool& CanClose);

  std::unique_ptr<TGestSocMembres> FGroupe;
  std::unique_ptr<TApercuSaisiesGroupe> FApercuSaisies;
};

}  // namespace kel
