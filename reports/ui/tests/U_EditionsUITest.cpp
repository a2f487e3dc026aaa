// The editions a program with windows installs: the error list printed through the plain-text edition, and
// Qt's own texts in French.
#include "reports/ui/U_EditionsUI.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "dossier/context/NomsProgrammes.h"
#include "reports/qt/E_QRTexte.h"
#include "ui/TQRTexteGestion.h"
#include "ui/qt/TFormErreurs.h"

namespace kel {
namespace {

// Notes each preview as "texte" and each print as "papier", in call order, so one vector
// comparison shows which were made; a PDF export leaves no trace.
class MoteurTexteNote : public IMoteurEtatTexte {
public:
  std::vector<std::string> Appels;
  void Apercu(const TDocumentEtatTexte& d) override { Appels.push_back("texte " + d.Titre + " " + d.FctCode); }
  void Imprimer(const TDocumentEtatTexte& d) override { Appels.push_back("papier " + d.Titre); }
  void ExporterPDF(const TDocumentEtatTexte&, const std::string&) override {}
};

TEST(EditionsUI, ListeDErreursParLEditionTexteBrut) {
  InstallerEditionsQuickRepUI();
  auto moteur = std::make_shared<MoteurTexteNote>();
  TQRTexteGestion::DefinirMoteur(moteur);
  std::vector<std::string> apercus;
  // The hook keeps a reference to the local apercus, so it has to be cleared before the test
  // returns.
  TEditionQRTexteQt::Previsualiser() = [&](TQuickRep& r) { apercus.push_back(r.ReportTitle); };
  TFormErreurs erreurs;
  erreurs.Liste().Ajouter("Erreur 1");
  erreurs.ImprimerListe();
  TFormErreursGen generation;
  generation.ImprimerListe();
  // One list reaches the hook as a report, the other reaches the text engine; comparing whole
  // vectors also fails if either list takes both routes.
  EXPECT_EQ(apercus, std::vector<std::string>{"Contrôles"});
  EXPECT_EQ(moteur->Appels, std::vector<std::string>{"texte Edition des erreurs QGEN"});
  TFormListeErreurs::DefinirImpression(nullptr);
  TQRTexte::DefinirEdition(nullptr);
  TQRTexteGestion::DefinirMoteur(nullptr);
  TEditionQRTexteQt::Previsualiser() = nullptr;
  TEditionQRTexteQt::ImprimerSurImprimante() = nullptr;
  DefinirMessagerie(nullptr);
}

TEST(EditionsUI, TextesDeQtEnFrancais) {
  TDataModuleRTF& rtf = TDataModuleRTF::ObtenirInstance();
  ASSERT_TRUE(rtf.Initialiser());
  EXPECT_EQ(&rtf, &TDataModuleRTF::ObtenirInstance());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Annuler");
  TDataModuleRTF::LibererInstance();
  // translate() gives back the source text when no installed translator knows it, so "Cancel" here
  // shows that releasing the instance withdrew the French texts.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancel");
}

}  // namespace
}  // namespace kel
