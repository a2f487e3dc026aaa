// "Annotations pour le compte": the free rich-text annotation of one account, printed in its letter and kept
// in its follow-up note. Main thread.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>

#include <string>

namespace kel {

class TLettresRelance;

class TFormAnnotationsRelances : public QDialog {
  Q_OBJECT
public:
  explicit TFormAnnotationsRelances(TLettresRelance& Lettres, QWidget* Parent = nullptr);
  // The account's annotation, then the window modally. EGestion when the account has no row to remind.
  void AfficherFeuille(const std::string& Compte);
  void done(int Resultat) override;

  QTextEdit* DBWPRichTextAnnotation;
  QPushButton* BitBtnFermer;
  // The rich-text toolbar over the annotation: font, size and colour of the selection; bullets, numbering, and
  // the paragraph's level (its left indent) one step in or out.
  QToolBar* BarreOutils;
  QFontComboBox* ComboBoxPolice;
  QComboBox *ComboBoxTaille, *ComboBoxCouleur;
  QAction *ActionPuces, *ActionNumeros, *ActionNiveauSuivant, *ActionNiveauPrecedent;

private:
  void AppliquerCaractere(const QTextCharFormat& Format);
  void AppliquerListe(int Style);
  void ChangerNiveau(int Pas);
  // The toolbar follows the text under the cursor.
  void AfficherFormat(const QTextCharFormat& Format);

  TLettresRelance& FLettres;
  std::string FCompte;
};

}  // namespace kel
