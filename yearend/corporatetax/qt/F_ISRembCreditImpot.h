// "Demande de remboursement 2573": the dossier's requests for the refund of corporate-tax credits (form 2573),
// listed oldest first (TMP_CRED_IMPOT of the temporary base), one created, opened in the form's preview where the
// user fills it, deleted, or handed to the EDI payment window as a refund request ("RCI"). The requests' rows
// are kept by yearend/corporatetax/instalments/DemandeRemboursement2573.h. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/KELFormes.h"

namespace kel {

class TModificationFDP;
class TPrevisualisation;

class TFormISRembCreditImpot : public TKELForm {
  Q_OBJECT
public:
  explicit TFormISRembCreditImpot(QWidget* Parent = nullptr);
  ~TFormISRembCreditImpot() override;

  QTableWidget* DBGridCreditImpot;
  QPushButton *BitBtnAjouter, *BitBtnModifier, *XBitBtnSupprimer, *XPBitBtnGenerationEDI, *BitBtnFermer;
  QMenu* PopupMenu;
  QAction *MenuItemAjouter, *MenuItemModifier, *MenuItemSupprimer, *MenuItemEDI;

  // How the pages of a request are shown (the tests look at them instead): the preview by default.
  std::function<void(TPrevisualisation&)> MontrerApercu;
  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }
  // The identifiers listed, in the grid's order.
  const std::vector<std::string>& Demandes() const { return FDemandes; }
  // The identifier of the request shown last.
  const std::string& DateGeneration2573() const { return FDateGeneration2573; }
  int32_t MillesimeLiasse() const { return FMillesimeLiasse; }

  void BitBtnAjouterClick();
  void BitBtnModifierClick();
  void XBitBtnSupprimerClick();
  void XPBitBtnGenerationEDIClick();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void RemplirListe();
  void Selectionner(const std::string& Identifiant);
  void EtatBoutons();
  std::string Selection() const;
  void OuvrirDemande(const std::string& Identifiant, bool Nouvelle);

  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
  std::vector<std::string> FDemandes;
  std::string FDateGeneration2573;
  int32_t FMillesimeLiasse = 0;
  bool FMontre = false;
};

}  // namespace kel
