// "Annotations pour le compte" (see F_AnnotationsRelances.h).
#include "accounting/ledgers/reminders/qt/F_AnnotationsRelances.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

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

TFormAnnotationsRelances::TFormAnnotationsRelances(TLettresRelance& Lettres, QWidget* Parent) : QDialog(Parent), FLettres(Lettres) {
  setObjectName("FormAnnotationsRelances");
  DBWPRichTextAnnotation = new QTextEdit;
  DBWPRichTextAnnotation->setAcceptRichText(true);
  BitBtnFermer = new QPushButton("&Fermer");
  BitBtnFermer->setDefault(true);
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::accept);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(), boutons->addWidget(BitBtnFermer);
  auto* page = new QVBoxLayout(this);
  page->addWidget(DBWPRichTextAnnotation, 1), page->addLayout(boutons);
  resize(560, 360);
}

void TFormAnnotationsRelances::AfficherFeuille(const std::string& Compte) {
  FCompte = Compte;
  setWindowTitle(QString::fromStdString("Annotations pour le compte \"" + Compte + "\""));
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
  const bool vide = DBWPRichTextAnnotation->toPlainText().trimmed().isEmpty();
  const std::string texte = vide ? std::string() : KELRichTextQt::DechargerRichEdit(*DBWPRichTextAnnotation);
  if (!KELRichText::VerifierTailleRichText(texte)) {
    // A text too long is never stored: the user keeps the window, or leaves it and loses the text.
    if (AfficherMessage("Le texte saisi dépasse la taille maximale autorisée !\r\nImpossible d'enregistrer les données.\r\n\r\n"
                        "Voulez-vous fermer la fenêtre sans enregistrer ?",
                        mtWarning, mbYesNo) != mrYes)
      return;
    QDialog::done(Resultat);
    return;
  }
  // Every row of the account carries the annotation, whichever row a later step reads.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      "UPDATE TMP_RELANCE SET ANNOT_RELANCE = " + v.Texte(texte) + " WHERE CPT_CODE = " + v.Texte(FCompte));
  FLettres.ListeAnnotations[FCompte] = texte;
  QDialog::done(Resultat);
}

}  // namespace kel
