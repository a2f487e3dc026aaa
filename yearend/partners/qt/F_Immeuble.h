// The buildings window of the year-end assistants (TFormImmeuble, "Immeubles"): the building register with each
// building's rank in the 2072 annex 1, the building card, and the generation of the 2072 building values (every
// building, or the current one) through yearend/partners/Extras2072Immeubles.h; on an empty register it offers to
// rebuild the buildings from the 2072 values found in the dossier. Closed while the booklet generation screen is shown, it
// refreshes the temporary base that screen reads. Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QAction>
#include <QPushButton>
#include <QTableWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormGestionImmeuble;
class TFormEditionImmeubleListe;
class TFormEditionImmeubleEntites;

class TFormImmeuble : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormImmeuble(QWidget* Parent = nullptr);
  ~TFormImmeuble() override;

  // A building was stored through the card since the last generation.
  bool ImmeubleModifie = false;

  // On an empty register, the recovery from the 2072 values first (under its wait window); then the window, modally.
  int AfficherFeuille();
  // The rank table rebuilt from the register and the building cells.
  void CreerKbmTable();
  // The rank of a building, -1 when it is not in the rank table.
  int32_t ObtenirRangImmeuble(int32_t CodeImmeuble) const;

  // Columns: "N° de l'immeuble", "Adresse", "Code Postal", "Bureau".
  QTableWidget* Grille;
  QPushButton *BitBtnFermer, *BitBtnGestion, *BitBtnCreerExtra;
  QAction *ActionGenererTous, *ActionGenererCourant;
  // "Editions...": "Liste des immeubles..." and "Liste des immeubles en jouissance gratuite...".
  QPushButton* BitBtnEditions;
  QAction *ActionListeImmeubles, *ActionListeJouissance;
  // The prints, made on first use (null before).
  TFormEditionImmeubleListe* EditionListe() const { return FEditionListe.get(); }
  TFormEditionImmeubleEntites* EditionEntites() const { return FEditionEntites.get(); }
  void EditerListe();
  void EditerJouissance();
  TFormGestionImmeuble& FormGestionImmeuble() { return *FGestion; }

  // IMM_CODE of the current building, 0 when there is none.
  int32_t ImmeubleCourant() const;
  void GestionImmeubles();
  void GenererTous();
  void GenererCourant();
  void Recuperer();

protected:
  void showEvent(QShowEvent* Event) override;
  // Once closed, the temporary base is refreshed when the booklet generation screen is shown behind.
  void closeEvent(QCloseEvent* Event) override;

private:
  // The 2072 values of every building (0) or of one, the grid read again afterwards.
  void Generer(int32_t CodeImmeuble);
  void RemplirGrille(int32_t Courant);
  void MajBoutons();
  bool ConfirmerFermeture();

  struct TLigne {
    int32_t Code = 0, NumV = 0;
    std::string Voie, Complement, CodePostal, Bureau;
  };
  std::vector<TLigne> FLignes;
  std::map<int32_t, int32_t> FRangs;
  std::unique_ptr<TFormGestionImmeuble> FGestion;
  std::unique_ptr<TFormEditionImmeubleListe> FEditionListe;
  std::unique_ptr<TFormEditionImmeubleEntites> FEditionEntites;
};

}  // namespace kel
