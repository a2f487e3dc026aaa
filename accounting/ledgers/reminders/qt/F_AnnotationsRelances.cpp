// "Annotations pour le compte" (see F_AnnotationsRelances.h).
#include "accounting/ledgers/reminders/qt/F_AnnotationsRelances.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextList>
#include <QVBoxLayout>

#include <algorithm>

#include <memory>

#include "accounting/ledgers/reminders/LettresRelance.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/editeur/KELRichTextQt.h"

namespace kel {

// Edits the annotation of one account in a rich-text window and stores it when the window closes.
// AfficherFeuille loads the text from TMP_RELANCE and runs the window; done, which accept and
// reject both go through, writes it back to the table and to the list kept by the letters object.
// In between, the toolbar and the editor drive each other: a choice in the toolbar formats the
// text, and AfficherFormat brings the toolbar in line with the text under the cursor. FCompte ties
// the loading to the storing, so it must be set before the window can close.
TFormAnnotationsRelances::TFormAnnotationsRelances(TLettresRelance& Lettres, QWidget* Parent) : QDialog(Parent), FLettres(Lettres) {
  setObjectName("FormAnnotationsRelances");
  DBWPRichTextAnnotation = new QTextEdit;
  DBWPRichTextAnnotation->setAcceptRichText(true);
  BarreOutils = new QToolBar;
  BarreOutils->setObjectName("BarreOutils");
  ComboBoxPolice = new QFontComboBox;
  ComboBoxPolice->setObjectName("ComboBoxPolice");
  ComboBoxTaille = new QComboBox;
  ComboBoxTaille->setObjectName("ComboBoxTaille");
  for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36}) ComboBoxTaille->addItem(QString::number(t));
  ComboBoxCouleur = new QComboBox;
  ComboBoxCouleur->setObjectName("ComboBoxCouleur");
  // The colour travels as item data, which AfficherFormat searches; black must stay first, as it
  // is the entry shown for a colour outside this list.
  for (const auto& [nom, rgb] : {std::pair{"Noir", 0x000000}, {"Bordeaux", 0x800000}, {"Rouge", 0xFF0000}, {"Vert", 0x008000},
                                 {"Bleu", 0x0000FF}, {"Marine", 0x000080}, {"Violet", 0x800080}, {"Gris", 0x808080}})
    ComboBoxCouleur->addItem(QString::fromUtf8(nom), QColor(QRgb(rgb)));
  BarreOutils->addWidget(ComboBoxPolice);
  BarreOutils->addWidget(ComboBoxTaille);
  BarreOutils->addWidget(ComboBoxCouleur);
  BarreOutils->addSeparator();
  ActionPuces = BarreOutils->addAction("Puces", this, [this] { AppliquerListe(QTextListFormat::ListDisc); });
  ActionNumeros = BarreOutils->addAction("Numérotation", this, [this] { AppliquerListe(QTextListFormat::ListDecimal); });
  ActionNiveauSuivant = BarreOutils->addAction("Niveau suivant", this, [this] { ChangerNiveau(1); });
  ActionNiveauPrecedent = BarreOutils->addAction("Niveau précédent", this, [this] { ChangerNiveau(-1); });
  // This signal also fires when code changes the font, which is why AfficherFormat blocks it;
  // activated, used for the size and the colour, fires on the user's choice alone.
  connect(ComboBoxPolice, &QFontComboBox::currentFontChanged, this, [this](const QFont& Police) {
    QTextCharFormat f;
    f.setFontFamilies({Police.family()});
    AppliquerCaractere(f);
  });
  connect(ComboBoxTaille, &QComboBox::activated, this, [this](int Index) {
    QTextCharFormat f;
    f.setFontPointSize(ComboBoxTaille->itemText(Index).toDouble());
    AppliquerCaractere(f);
  });
  connect(ComboBoxCouleur, &QComboBox::activated, this, [this](int Index) {
    QTextCharFormat f;
    f.setForeground(ComboBoxCouleur->itemData(Index).value<QColor>());
    AppliquerCaractere(f);
  });
  connect(DBWPRichTextAnnotation, &QTextEdit::currentCharFormatChanged, this, &TFormAnnotationsRelances::AfficherFormat);
  BitBtnFermer = new QPushButton("&Fermer");
  BitBtnFermer->setDefault(true);
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::accept);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(), boutons->addWidget(BitBtnFermer);
  auto* page = new QVBoxLayout(this);
  page->addWidget(BarreOutils), page->addWidget(DBWPRichTextAnnotation, 1), page->addLayout(boutons);
  resize(560, 360);
}

// Merging changes just the properties set in Format: choosing a size leaves the font and the
// colour of the text alone.
void TFormAnnotationsRelances::AppliquerCaractere(const QTextCharFormat& Format) {
  QTextCursor c = DBWPRichTextAnnotation->textCursor();
  // The cursor is a copy, so taking the word under it does not alter the selection the user sees.
  if (!c.hasSelection()) c.select(QTextCursor::WordUnderCursor);
  c.mergeCharFormat(Format);
  // The editor's current format is merged as well, so that what is typed next follows the choice.
  DBWPRichTextAnnotation->mergeCurrentCharFormat(Format);
  DBWPRichTextAnnotation->setFocus();
}

void TFormAnnotationsRelances::AppliquerListe(int Style) {
  QTextCursor c = DBWPRichTextAnnotation->textCursor();
  // The edit block makes the whole change a single undo step.
  c.beginEditBlock();
  QTextList* liste = c.currentList();
  if (liste != nullptr && liste->format().style() == Style) {
    // The same button again takes the paragraphs out of the list.
    for (int i = liste->count() - 1; i >= 0; --i) {
      // The list is walked from its end because removing a paragraph shifts the index of those
      // after it.
      QTextBlock b = liste->item(i);
      // Paragraphs outside the selection stay in the list. With a selection from 10 to 20, a
      // paragraph at 5 of length 5 ends at 10 and is skipped, while one that starts at 20 is taken
      // out.
      if (b.position() > c.selectionEnd() || b.position() + b.length() <= c.selectionStart()) continue;
      liste->remove(b);
      QTextCursor cb(b);
      QTextBlockFormat bf = cb.blockFormat();
      // A paragraph taken out of a list keeps the list's indent as its own; zero brings it back to
      // the margin.
      bf.setIndent(0);
      cb.setBlockFormat(bf);
    }
  } else {
    // Starting from the existing format keeps the list's other settings, such as its indent;
    // setFormat then restyles the whole list, not just the selected paragraphs.
    QTextListFormat f = liste != nullptr ? liste->format() : QTextListFormat();
    f.setStyle(static_cast<QTextListFormat::Style>(Style));
    if (liste != nullptr)
      liste->setFormat(f);
    else
      c.createList(f);
  }
  c.endEditBlock();
  DBWPRichTextAnnotation->setFocus();
}

void TFormAnnotationsRelances::ChangerNiveau(int Pas) {
  // A level is a quarter of an inch of left indent, what the stored rich text keeps of a paragraph.
  constexpr double Niveau = 24;
  QTextCursor c = DBWPRichTextAnnotation->textCursor();
  QTextBlockFormat bf = c.blockFormat();
  // The margin stops at zero: from 12, one step out would give -12 and is held at 0.
  bf.setLeftMargin(std::max(0.0, bf.leftMargin() + Pas * Niveau));
  c.setBlockFormat(bf);
  DBWPRichTextAnnotation->setFocus();
}

void TFormAnnotationsRelances::AfficherFormat(const QTextCharFormat& Format) {
  // Without these blockers, setting the font box would send currentFontChanged and apply that font
  // to the text the cursor has just entered.
  const QSignalBlocker p(ComboBoxPolice), t(ComboBoxTaille), k(ComboBoxCouleur);
  if (!Format.fontFamilies().toStringList().isEmpty()) ComboBoxPolice->setCurrentFont(QFont(Format.fontFamilies().toStringList().front()));
  // A size missing from the list, such as 13, leaves the box on its former value.
  const int taille = ComboBoxTaille->findText(QString::number(static_cast<int>(Format.fontPointSize())));
  if (taille >= 0) ComboBoxTaille->setCurrentIndex(taille);
  const int couleur = ComboBoxCouleur->findData(Format.foreground().color());
  ComboBoxCouleur->setCurrentIndex(couleur >= 0 ? couleur : 0);
}

void TFormAnnotationsRelances::AfficherFeuille(const std::string& Compte) {
  FCompte = Compte;
  setWindowTitle(QString::fromStdString("Annotations pour le compte \"" + Compte + "\""));
  // One row is enough, since done writes the same annotation to all the rows of the account.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                      "SELECT ANNOT_RELANCE FROM TMP_RELANCE WHERE CPT_CODE = " +
                                                          KELValSQLJet::Instance().Texte(Compte) + " ORDER BY NUMERO");
  if (q->IsEmpty()) throw EGestion("Un problème est survenue lors de la récupération de l'annotation du compte");
  TField* a = q->FindField("ANNOT_RELANCE");
  KELRichTextQt::ChargerRichEdit(a == nullptr || a->IsNull() ? std::string() : a->AsString(), *DBWPRichTextAnnotation);
  exec();
}

void TFormAnnotationsRelances::done(int Resultat) {
  const KELValSQL& v = KELValSQLJet::Instance();
  // Rich text with nothing visible in it is stored as an empty string, not as bare markup.
  const bool vide = DBWPRichTextAnnotation->toPlainText().trimmed().isEmpty();
  const std::string texte = vide ? std::string() : KELRichTextQt::DechargerRichEdit(*DBWPRichTextAnnotation);
  if (!KELRichText::VerifierTailleRichText(texte)) {
    // A text too long is never stored: the user keeps the window, or leaves it and loses the text.
    if (AfficherMessage("Le texte saisi dépasse la taille maximale autorisée !\r\nImpossible d'enregistrer les données.\r\n\r\n"
                        "Voulez-vous fermer la fenêtre sans enregistrer ?",
                        mtWarning, mbYesNo) != mrYes)
      return;
    // Goes straight to the base class, past the UPDATE; refusing the question above returns
    // without it, which keeps the window open.
    QDialog::done(Resultat);
    return;
  }
  // Every row of the account carries the annotation, whichever row a later step reads.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      "UPDATE TMP_RELANCE SET ANNOT_RELANCE = " + v.Texte(texte) + " WHERE CPT_CODE = " + v.Texte(FCompte));
  // The list follows the table: an UPDATE that throws leaves both the list and the window as they
  // were.
  FLettres.ListeAnnotations[FCompte] = texte;
  QDialog::done(Resultat);
}

}  // namespace kel
