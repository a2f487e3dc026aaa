// Bookmarks, comment codes and tables of the rich-text editor, on any QTextEdit given to them (the main
// document, the printed copy, a caller's own control), and their three small dialogs: "Ajout d'un signet",
// "Gestion des signets" and the value dialog of column widths and row heights.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include <functional>
#include <string>

namespace kel {

class TKELQuery;

// The comment-code handler: the control, the line of the code (from 1), the code without its brackets;
// returns the text that replaces the bracketed code.
using TCodeCommentaireRTFEvnt = std::function<std::string(QTextEdit& RichText, int Position, const std::string& Code)>;

void InsererSignet(QTextEdit& RichText, const std::string& Nom, bool Visible);
std::string NomSignetSelection(QTextEdit& RichText);
void CreerSignet(QTextEdit& RichText, bool Visible);
void AfficherSignets(QTextEdit* RichText, bool Visible);
void RemplacerCodesCommentaire(QTextEdit& RichText, const TCodeCommentaireRTFEvnt& Gestionnaire);
// Deletes a bookmark's markers; its text stays in the document.
void SupprimerSignet(QTextEdit& RichText, const std::string& Nom);
void AllerAuSignet(QTextEdit& RichText, const std::string& Nom);

void FractionnerTableau(QTextEdit& RichText);
void InsererParagrapheApresTableau(QTextEdit& RichText);
// The query's visible fields as a table: a centred header of display labels, then one row a record
// (amounts right-aligned through the amount format without zero value, other values left-aligned).
void InsererRequeteTableau(QTextEdit& RichText, TKELQuery& Requete, bool NouveauParagraphe);

class TFormRTFAjoutSignet : public QDialog {
  Q_OBJECT
public:
  explicit TFormRTFAjoutSignet(QWidget* Parent = nullptr);
  std::string Signet() const;
  void SetSignet(const std::string& Valeur);
  bool AfficherFeuille();
  QLineEdit* EditValeur = nullptr;
  QPushButton* BoutonOK = nullptr;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  void showEvent(QShowEvent* Evenement) override;
};

class TFormRTFGestionSignet : public QDialog {
  Q_OBJECT
public:
  explicit TFormRTFGestionSignet(QWidget* Parent = nullptr);
  // Runs the manager on a document; true when closed through "A&ller au signet".
  bool AfficherFeuille(QTextEdit& RichText);
  bool SignetVisible() const { return CheckBoxAfficher->isChecked(); }
  void SetSignetVisible(bool Valeur) { CheckBoxAfficher->setChecked(Valeur); }
  void Ajouter();
  void Supprimer();
  void AllerAuSignetSelectionne();
  QListWidget* ListBoxSignet = nullptr;
  QCheckBox* CheckBoxAfficher = nullptr;
  QPushButton* BoutonAjouter = nullptr;
  QPushButton* BoutonSupprimer = nullptr;
  QPushButton* BoutonAller = nullptr;
  QPushButton* BoutonFermer = nullptr;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  QTextEdit* FRichText = nullptr;
  void Remplir();
};

class TFormRTFSelectionValeur : public QDialog {
  Q_OBJECT
public:
  explicit TFormRTFSelectionValeur(QWidget* Parent = nullptr);
  void SetTitre(const std::string& Titre);
  void SetLibelle(const std::string& Libelle);
  int32_t Valeur() const;
  void SetValeur(int32_t Valeur);
  bool Executer();
  void accept() override;
  QLabel* StaticTextLibelle = nullptr;
  QLineEdit* EditValeur = nullptr;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  void showEvent(QShowEvent* Evenement) override;
};

// The single instances of the three dialogs, created on first use and kept.
TFormRTFAjoutSignet& FormRTFAjoutSignet();
TFormRTFGestionSignet& FormRTFGestionSignet();
TFormRTFSelectionValeur& FormRTFSelectionValeur();

}  // namespace kel
