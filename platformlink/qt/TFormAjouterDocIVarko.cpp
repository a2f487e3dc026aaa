/*
 * Lets the user choose PDF files, give them one type and one comment, and send them one after the
 * other to the web platform. Each showing starts afresh: showEvent empties the files and the
 * comment and asks the service for the types again, so files given through DefinirFichiers must be
 * set once the window is shown. The validate button runs AttenteSurTraitement, which sends under a
 * wait window and then closes the dialog. Whatever changes FFichiers also calls MajCompteur, which
 * keeps the counter label in step.
 */
#include "platformlink/qt/TFormAjouterDocIVarko.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QShowEvent>

#include "dossier/context/AdressePlateformeWeb.h"
#include "data/remote/web/TWebPostService.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DonneesIVarko.h"
#include "platformlink/U_VisuPaniere.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "ui/TAttente.h"

namespace kel {

TFormAjouterDocIVarko::TFormAjouterDocIVarko(QWidget* Parent, const std::string& AdresseWeb)
    : TKELForm(Parent),
      WebServiceIVarko(std::make_unique<TWebServiceIVarko>(AdresseWeb.empty() ? URLPlateformeWeb() : AdresseWeb)) {
  setObjectName("FormAjouterDocIVarko");
  setWindowTitle("Ajouter un document dans iVarko");
  auto* grille = new QGridLayout(this);
  grille->addWidget(new QLabel("Document"), 0, 0);
  LabelCompteur = new QLabel("0 document");
  LabelCompteur->setObjectName("LabelCompteur");
  grille->addWidget(LabelCompteur, 0, 1);
  BoutonParcourir = new QPushButton("...");
  grille->addWidget(BoutonParcourir, 0, 2);
  grille->addWidget(new QLabel("Type"), 1, 0);
  ComboType = new QComboBox;
  ComboType->setObjectName("ComboType");
  grille->addWidget(ComboType, 1, 1, 1, 2);
  grille->addWidget(new QLabel("Commentaire"), 2, 0);
  MemoCommentaire = new QPlainTextEdit;
  MemoCommentaire->setObjectName("MemoCommentaire");
  grille->addWidget(MemoCommentaire, 2, 1, 1, 2);
  BoutonValider = new QPushButton("&Valider ");
  grille->addWidget(BoutonValider, 3, 2);
  ChoisirFichiers = [this] {
    return QFileDialog::getOpenFileNames(this, QString(), QString(), "Fichier pdf (*.pdf)");
  };
  // A cancelled file dialog gives an empty list, which leaves the earlier choice in place; a new
  // choice replaces it and is not added to it.
  connect(BoutonParcourir, &QPushButton::clicked, this, [this] {
    if (!ChoisirFichiers) return;
    const QStringList choix = ChoisirFichiers();
    if (!choix.isEmpty()) DefinirFichiers(choix);
  });
  connect(BoutonValider, &QPushButton::clicked, this, [this] { AttenteSurTraitement(); });
  resize(420, 260);
}

// Defined here, where TWebServiceIVarko is a complete type: the header only declares it, and the
// unique_ptr could not delete it from there.
TFormAjouterDocIVarko::~TFormAjouterDocIVarko() = default;

void TFormAjouterDocIVarko::DefinirFichiers(const QStringList& Fichiers) {
  FFichiers = Fichiers;
  MajCompteur();
}

void TFormAjouterDocIVarko::MajCompteur() { LabelCompteur->setText(QString::fromStdString(CompteurDocumentsAjout(FFichiers.size()))); }

void TFormAjouterDocIVarko::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  FFichiers.clear();
  MemoCommentaire->clear();
  MajCompteur();
  ChargerTypes();
}

void TFormAjouterDocIVarko::ChargerTypes() {
  ComboType->clear();
  TListeTypeDocument types;
  // A failed call is shown to the user and leaves the box empty; the dialog stays open.
  try {
    WebServiceIVarko->GetTypesDocuments(types);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return;
  }
  if (WebServiceIVarko->Status() == "200" && types.Count() == 0) {
    KelMessageDlg::Afficher("Erreur lors de la récupération des types iVarko ! " + WebServiceIVarko->Status() + " " +
                                WebServiceIVarko->StatusTexte(),
                            mtWarning, mbOKSeul);
    return;
  }
  // The type's id travels as the item's data, which is what the sending reads back.
  for (int i = 0; i < types.Count(); ++i)
    ComboType->addItem(QString::fromStdString(types.Items(i)->Libelle()), types.Items(i)->IdId());
  if (ComboType->count() > 0) ComboType->setCurrentIndex(0);
}

void TFormAjouterDocIVarko::AttenteSurTraitement() {
  if (FFichiers.isEmpty()) {
    KelMessageDlg::Afficher("Aucun document à déposer", mtInformation, mbOKSeul);
    return;
  }
  TAttente attente;
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [this](TAttente* Sender) {
    // The work may be run without a wait window to report to, hence the tests on Sender.
    if (Sender) {
      Sender->SetPosition(0);
      Sender->SetValeurMax(static_cast<int>(FFichiers.size()));
    }
    // Read once before the loop, so that all the files go with the same type and comment; an empty
    // box gives -1.
    const int32_t type = ComboType->currentIndex() < 0 ? -1 : ComboType->currentData().toInt();
    const std::string commentaire = MemoCommentaire->toPlainText().toStdString();
    // The first file that fails ends the loop, and those already sent stay sent. With three files
    // and a failure on the second, the bar stops at 1. An exception other than EWebPostService is
    // not caught here and goes up to the wait window.
    for (const QString& f : FFichiers) {
      bool envoye = false;
      try {
        envoye = WebServiceIVarko->EnvoyerDocument(f.toStdString(), type, commentaire);
      } catch (const EWebPostService& e) {
        // The platform's refusal comes back as an error answer: the same message as a refusal.
        KELLog::Ecrire("TFormAjouterDocIVarko.Envoyer", e.what());
      }
      if (!envoye) {
        KelMessageDlg::Afficher("Erreur lors de l'envoi des documents dans iVarko !", mtError, mbOKSeul);
        break;
      }
      if (Sender) Sender->SetPosition(Sender->Position() + 1);
    }
  };
  // Only EAbort is swallowed. Another exception leaving Executer would skip the lines below, so
  // the files would stay in the list and the dialog open.
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // Reported by the wait window.
  }
  FFichiers.clear();
  MajCompteur();
  done(mrOk);
}

}  // namespace kel
