// "Etablissement" (TFormCET_Etablissement): the establishments of CET_ETABLISSEMENT added, looked up, edited and
// deleted one at a time, the main establishment "#DOS" shown under the dossier's code and never deleted. Opening the
// window on an empty table goes straight to the code dialog; declining it closes the window, as does deleting the
// last establishment. A deletion takes the establishment's analysis lines and declaration values with it
// (yearend/cet/EtablissementsCET.h). Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <map>
#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormCET_Etablissement : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCET_Etablissement(QWidget* Parent = nullptr);
  ~TFormCET_Etablissement() override;
  int ShowModal();

  TKELTable& TableCET_ETABLISSEMENT() { return *FTable; }
  // The edit of each identity column, by column name.
  TDBEdit* Edit(const std::string& Colonne) const { return FEdits.at(Colonne); }
  QLabel* StaticTextCode;
  QPushButton* BitBtnPremier;
  QPushButton* BitBtnPrecedent;
  QPushButton* BitBtnSuivant;
  QPushButton* BitBtnDernier;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnChercher;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnSupprimer;
  QPushButton* XPBitBtnChoixCodeNaf;
  QPushButton* BitBtnFermer;

  bool AjoutEtab = false;
  void AjouterEtablissement();
  void BitBtnSupprimerClick();
  void BitBtnChercherClick();
  void XPBitBtnChoixCodeNafClick();

protected:
  void showEvent(QShowEvent* Event) override;
  // Enter in a field moves to the next one instead of pressing "&Fermer".
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void Poster();
  void Deplacer(const std::function<void()>& Mouvement);
  void AfficherCode();
  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
  std::map<std::string, TDBEdit*> FEdits;
};

}  // namespace kel
