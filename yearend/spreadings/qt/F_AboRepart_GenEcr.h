// The generation window of the subscriptions and spreadings: the due-date lines of one record, of every record of
// one kind in a period, or (year end) the spreading lines already generated, each ticked for generation or not;
// "&Gen. écriture..." turns the ticked lines into entries through the assistants' entry generator and its
// preview, and in year-end mode "E&criture..." makes the entry that carries the 4886/4887 balances to the prepaid
// and accrued accounts, "&Visu. écr..." shows it and "S&uppr. écr." deletes it. The logic is
// yearend/spreadings/AboRepartGeneration.h's. One instance, created by the recap. Main thread only.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/spreadings/AboRepartGeneration.h"

namespace kel {

class TGenererEcritureAssistant;

class TFormAboRepart_GenEcr : public TFicheBDD, public TAboRepartGeneration {
  Q_OBJECT
public:
  explicit TFormAboRepart_GenEcr(QWidget* Parent = nullptr);

  // Loads the lines of the mode (Code: the record of the one-record mode) and shows the window modally; without
  // lines the information "Aucune écriture n'est présente sur N et N+1 !" and nothing shows. False then.
  bool AfficherFeuille(const std::string& Code);
  // What AfficherFeuille does before the modal loop.
  bool Preparer(const std::string& Code);
  // The grid filled again from the working table, filtered for the mode and the check box.
  void RemplirGrille();
  void Generer();
  void EcritureSituation();
  void SupprimerSituation();
  void VisuEcritureLigne();
  // A click on the title of a sortable column: descending on the first click, then the other way on each further one.
  void Trier(int Colonne);
  // The sort column (-1: due-date order) and its direction (true ascending).
  int Colonne = -1;
  bool SensTri = false;
  // The buttons of the year-end entry enabled when it exists.
  void ActiverBoutonsSituation();
  // The working table's rows the grid shows, in its order.
  const std::vector<TLigneAGenererAbo>& LignesGrille() const { return FAffichees; }

  // The preview of the entry generator (tests stand in for it); empty: the generator's own.
  std::function<void(TGenererEcritureAssistant&)> Previsualisation;

  enum TColonne { colIndicateur, colGen, colCode, colLib, colDate, colMontant, colDateGen, colCollab, colEcr, colColVal, colArdCode, NbColonnes };
  static QColor CouleurValidee();

  QTableWidget* DBAdvGridGenEcr;
  QPushButton *BitBtnEcriture, *XPBitBtnSelectTous, *XPBitBtnDeselectTous, *XPBitBtnEcriture, *BitBtnVisuEcr,
      *BitBtnSupprimerEcriture, *XPBitBtnFermer;
  QCheckBox* CheckBoxEcrTrans;
  QAction *MenuItemSel, *MenuItemDes, *MenuItemVisu;
  QLabel* ShapeEcritureN;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void AfficherControlesMode();
  void AjusterLibelle();
  void Recharger();
  std::vector<TLigneAGenererAbo> FAffichees;
  bool FRemplissage = false;
};

}  // namespace kel
