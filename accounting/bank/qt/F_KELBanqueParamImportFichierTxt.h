// The text statement layout window (TFormKELBanqueParamImportFichierTxt, "Paramétrage importation de fichier
// texte") on Qt 6 Widgets: the firm's layouts of KEL_BANQUE_INTERFACE browsed, added with a key prompt,
// deleted after a question and edited in place (with the right "TPRT"), and a preview of a sample file whose
// columns, chosen by a right click, are written into the layout. The window closes when its last layout goes.
// Main thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormKELBanqueParamImportFichierTxt : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormKELBanqueParamImportFichierTxt(QWidget* Parent = nullptr);
  ~TFormKELBanqueParamImportFichierTxt() override;

  // Shows the window modally on the layout of that code (the first one when empty); false, with the message
  // "Interface "%s" non trouvée !", when the code is not there.
  bool Positionner(const std::string& Code);
  int AfficherFeuille(const std::string& Code = "");

  void Chercher();
  bool AjouterInterface();
  void SupprimerInterface();
  // The preview of the chosen file (the message "Merci de renseigner un fichier à importer !" without one).
  void RemplirApercu();
  // A file chosen for the preview (empty: the choice was cancelled).
  void ChoisirFichier(const std::string& Chemin);
  // The column of the preview's selected cell written into the layout field (KEL_BQI_DATE ...).
  void AffecterColonne(const std::string& Champ);

  TKELTable& Table() const { return *FTable; }

  TDBNavigator* DBNavigator;
  QPushButton* BitBtnChercher;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnFermer;
  TDBEdit* DBEditCode;
  TDBEdit* DBEditLibelle;
  TDBComboBox* DBComboBoxSeparateur;
  TDBEdit* DBEditEntete;
  TDBEdit* DBEditFormatDate;
  // "Date opé.", "Libellé", "Débit / Montant", "Crédit", "Pièce", "Date valeur", "Code opé.".
  TDBEdit* DBEditColonne[7];
  QLineEdit* EditCheminFichier;
  QPushButton* BitBtnCheminFichier;
  QPushButton* BitBtnRafraichir;
  QWidget* PanelApercu;
  QTableWidget* GrilleApercu;
  QMenu* PopupMenuColonnes;
  int TailleForm = 0;

  bool eventFilter(QObject* Objet, QEvent* Event) override;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void QuitterChamp(TDBEdit* Edit, bool Poster);
  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
};

// The layout fields of the preview menu, in its order, with their captions.
struct TColonneInterface {
  const char* Champ;
  const char* Menu;
};
extern const TColonneInterface ColonnesInterface[7];

}  // namespace kel
