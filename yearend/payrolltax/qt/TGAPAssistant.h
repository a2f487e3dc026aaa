// "Taxe générale sur les activités polluantes (TGAP)" (TFormAsTgap): for the open dossier, the tax year and the
// advance or the declaration, whose form pages are generated into the cell store (yearend/payrolltax/tgap/); up
// to three provision lines (one per calendar year of the revision period) saved on closing and before each entry
// run; the date the polluting activity started; the amount payable handed to the payment EDI window; the provision
// entry previewed or reconciled from "&Ecriture"; the pages previewed ("Aperçu", and after each generation), their
// "#" standing for the prefix and their computed "REPORT="/"REPORNA=" cells written back. The entry runs inside the
// wait window; the company's own access on the web platform never reaches the payment EDI. Qt 6 Widgets, main
// thread, modal.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/payrolltax/tgap/ProvisionTGAP.h"

namespace kel {

class TFormEDIPAYE;
class TKELTable;
class TModificationFDP;
class TPrevisualisation;

class TFormAsTgap : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsTgap(QWidget* Parent = nullptr);
  ~TFormAsTgap() override;
  void AfficherFeuille();
  // The opening work: caption, years, provision lines, buttons.
  void Preparer();
  void InitialiserAnnees();
  void ActualiserChoixDeclaration();
  void ActualiserBoutonsEcriture();
  // "Génération" (Generer) or "Aperçu" of the checked choice, the pages previewed either way; the page folder is
  // the report folder's year folder unless given. After the preview of a declaration its amount payable becomes
  // the year's provision total.
  void TraiterDeclaration(bool Generer);
  void EnregistrerProvisions();
  // The payment EDI window of the checked choice, filled; a SIREN holding letters is refused.
  void GenererEDI();
  int32_t AnneeChoisie() const;

  std::string DossierPages;  // empty: the report folder's year folder
  // Replaces the opening of the filled payment EDI window (a test reads its fields).
  std::function<void(TFormEDIPAYE&)> SurEDI;
  // Runs the preview of the listed pages (a test loads and computes them instead of showing them).
  std::function<void(TPrevisualisation& Apercu)> MontrerApercu;
  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }
  QComboBox* ComboBoxAnnee;
  QLabel* LabelPremiereAnnee;
  QRadioButton *RadioAcompte, *RadioDeclaration;
  QPushButton *BitBtnGeneration, *XPBitBtnApercu, *XPBitBtnGenerationEDI, *BitBtnParametres, *CBoutonEcriture, *BitBtnVisuEcr, *BitBtnSuppEcr, *BitBtnFermer;
  QMenu* PopupMenuEcriture;
  QAction *Creation, *Rapprochement;
  QLineEdit* EditDateActivite;
  QLabel* LabelAccesFicheTechnique;
  struct TLigne {
    QWidget* Cadre;
    QLabel* Titre;
    QLineEdit *Total, *NbMois, *Prorata;
    // The months' arrows, 0 to 12, tied to NbMois.
    QSpinBox* UpDownNbMois;
    int32_t Annee = 0;
    // The texts as loaded or last saved: a line left as shown is neither computed again nor saved, so that the
    // amounts the edits round are kept as the dossier holds them.
    QString TotalLu, MoisLu, ProrataLu;
  };
  TLigne Lignes[3];
  bool AcompteGen = false, DeclaGen = false;

  void done(int Resultat) override;

private:
  void LireDateActivite();
  void EcrireDateActivite();
  void RecalculerLigne(int Ligne);
  void Ecrire(bool Creer);
  void EcrireSousAttente(bool Creer);
  void LierPages();
  TDateTime FDateActivite = 0;
  std::string FPrefixe;             // the prefix of the pages previewed
  int32_t FMillesimeCerfaCharge = 0;  // the year folder of those pages
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
  std::unique_ptr<TKELTable> FTableCerfa;
};

}  // namespace kel
