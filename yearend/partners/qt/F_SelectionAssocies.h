// "Selection des associés" (TFormSelectionAssocies): the partners and usufructuaries of the dossier not yet in a
// dividend distribution, each usufructuary under its bare owner, all ticked at first; "&Ok" hands back the codes
// ticked, split into partner and usufructuary codes, "&Fermer" none. The rows are
// yearend/partners/SelectionAssociesDividende.h's. Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QPushButton>
#include <QTableWidget>
#include <cstdint>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/partners/SelectionAssociesDividende.h"

namespace kel {

class TFormSelectionAssocies : public TFicheBDD {
  Q_OBJECT
 public:
  explicit TFormSelectionAssocies(QWidget* Parent = nullptr);

  // On entry the codes to leave out, on return the codes ticked (empty after "&Fermer" or with nothing to show,
  // after "Il n'y a aucun associé à récupérer !"); true when the list was shown.
  bool AfficherFeuille(std::vector<int32_t>& ListeAss, std::vector<int32_t>& ListeUsu);

  std::vector<int32_t> ListeSelectAss, ListeSelectUsu;
  QTableWidget* AdvColumnGridAss = nullptr;
  QPushButton *XPBitBtnSelect = nullptr, *BitBtnOk = nullptr, *BitBtnFermer = nullptr;

 protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

 private:
  void Valider();
  void ToutCocher(bool Cocher);
  std::vector<TLigneSelectionAssocie> FLignes;
};

}  // namespace kel
