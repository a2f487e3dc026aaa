// The watermark windows: the chooser "Choix d'un filigrane" (a grid of panels, three a row, each showing the
// watermark's text in its font, colour and style at half size) and the settings form "Paramétrage des
// filigranes" (the rows of TAMPON edited through plain controls, F7/F8 between rows, a sample turned as it
// will print). The record key dialog of the base data form is reached through ISaisieCodeTampon.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include <memory>
#include <string>
#include <vector>

#include "data/U_KELTable.h"
#include "reports/U_Tampons.h"
#include "reports/ui/U_XLabel.h"

namespace kel {

// A watermark's panel in the chooser: a silver frame, the text (or "(Vide)") at half its size, centred, not
// turned, with its grey relief.
void DessinerPanneauTampon(QPainter& Painter, const QRect& Panneau, const TDefinitionTampon& Tampon);
// Half of the size, rounded to the nearest, halves to even.
int32_t TailleDemiTampon(int32_t Taille);

class TFormChoixTampon : public QDialog {
public:
  explicit TFormChoixTampon(const std::string& Alias = "DB_C_COMMUN", QWidget* Parent = nullptr);
  // The code of the current panel; empty when none.
  std::string CodeCourant() const;
  QListWidget& Grille() { return *FGrille; }

private:
  QListWidget* FGrille;
  std::vector<TDefinitionTampon> FTampons;
};

// Shows the chooser modally: true and the chosen code when confirmed, false and an empty code otherwise.
bool ChoisirTampon(std::string& Code, const std::string& Alias = "DB_C_COMMUN");

// The new code asked before a row is added (the base data form's key dialog); empty: nothing added.
class ISaisieCodeTampon {
public:
  virtual ~ISaisieCodeTampon() = default;
  virtual std::string DemanderCode() = 0;
};

// The font dialog of "Fonte et couleur..." (TrueType fonts, with effects and colour), started from the given
// font; true when confirmed, the chosen name, size, style letters and colour then in the arguments.
class IDialoguePoliceTampon {
public:
  virtual ~IDialoguePoliceTampon() = default;
  virtual bool Choisir(std::string& Fonte, int32_t& Taille, std::string& Style, TColor& Couleur) = 0;
};

class TFormParamTampon : public QDialog {
public:
  explicit TFormParamTampon(const std::string& Alias = "DB_C_COMMUN", QWidget* Parent = nullptr);
  ~TFormParamTampon() override;
  TKELTable& Table() { return *FTable; }
  // Null: the base data form's key dialog (TFormAjoutEnreg) on the code.
  std::shared_ptr<ISaisieCodeTampon> SaisieCode;
  // Null: Qt's font and colour dialogs.
  std::shared_ptr<IDialoguePoliceTampon> DialoguePolice;
  // "Fonte et couleur...": on OK the row goes into edit mode and takes the font, size, style and colour.
  void ChoisirPolice();
  QLabel& LibellePolice() { return *FLibellePolice; }
  // Whether a control shows something else than the row holds (or "Fonte et couleur..." changed it).
  bool Modifie() const;
  // The controls' values into the row, the columns changed only, nothing written when nothing changed; false
  // (after the warning) when a mandatory field is empty.
  bool Enregistrer();
  // "A&nnuler": the pending change given up, the row shown as stored.
  void AnnulerModification();
  // The navigator and F7/F8: the pending change stored, then the move (none when it was refused).
  void Deplacer(TTypeDeplacement Deplacement);
  void Ajouter();
  void Supprimer();
  // Chooses a watermark with the chooser and moves to it ("Filigrane non trouvé" when it vanished).
  void Chercher(const std::string& Code);
  // The row's values into the controls and the sample.
  void AfficherLigne();
  TXLabel& Apercu() { return *FApercu; }
  QLineEdit& Libelle() { return *FLibelle; }
  QLineEdit& Code() { return *FCode; }
  QSpinBox& Angle() { return *FAngle; }
  std::string Fonte = "Times New Roman";
  int32_t TailleFonte = 14;
  TColor Couleur = clBlack;
  std::string Style;

protected:
  // Every way out (the button, Escape, the title bar) stores the pending change first; refused, the form stays.
  void reject() override;
  void keyPressEvent(QKeyEvent* Evenement) override;
  // An empty table asks for a first code at once; cancelled, the form closes.
  void showEvent(QShowEvent* Evenement) override;

private:
  std::unique_ptr<TKELTable> FTable;
  QLineEdit* FCode;
  QLineEdit* FLibelle;
  QSpinBox* FAngle;
  QCheckBox* FPlaces[5];
  QCheckBox* FRelief;
  QCheckBox* FArrierePlan;
  TXLabel* FApercu;
  QLabel* FLibellePolice;
  void AfficherPolice();
  TGestionClavier* FClavier;
};

}  // namespace kel
