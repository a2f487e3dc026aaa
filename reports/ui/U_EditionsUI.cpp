/*
 * Connects the report editions to the program's windows through hooks: preview, paper printing and
 * error-list printing are given as lambdas for the edition code to call when it needs them. The
 * translator part stands apart and keeps one instance, made on first request. Its destructor takes
 * the translation back out of the application.
 */
#include "reports/ui/U_EditionsUI.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "dossier/context/NomsProgrammes.h"
#include "reports/U_KELMail.h"
#include "reports/qt/E_QRTexte.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_FormQRTexteGestion.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/TQRTexteGestion.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormErreurs.h"

namespace kel {

namespace {
std::unique_ptr<TDataModuleRTF>& InstanceRTF() {
  static std::unique_ptr<TDataModuleRTF> instance;
  return instance;
}
}  // namespace

void InstallerEditionsQuickRepUI() {
  InstallerMessagerieKELMail();
  TEditionQRTexteQt::Previsualiser() = [](TQuickRep& Rapport) {
    TFormPrevisuGen previsu;
    previsu.SetQuickRepActif(&Rapport);
    ExecuterModal(previsu);
  };
  TEditionQRTexteQt::ImprimerSurImprimante() = [](TQuickRep& Rapport) {
    ImprimerQuickRep(Rapport, ImprimanteGlobale().Printer());
  };
  InstallerEditionQRTexteQt();
  InstallerEtatTexteEdition();
  TFormListeErreurs::DefinirImpression(
      [](const std::string& Titre, const std::string& CodeFonction, const TStringList& Lignes) {
        if (!CodeFonction.empty()) {
          TQRTexteGestion etat;
          etat.Titre = Titre;
          etat.FctCode = CodeFonction;
          etat.Donnees = Lignes;
          etat.Imprimer();
          return;
        }
        TQRTexte texte;
        texte.Titre = Titre;
        texte.Donnees = Lignes;
        texte.Imprimer();
      });
}

TDataModuleRTF::TDataModuleRTF() : FTraducteur(std::make_unique<QTranslator>()) {}

TDataModuleRTF::~TDataModuleRTF() {
  // The static holder may outlive the application object, so that object's presence is checked
  // before the translator is removed.
  if (FInstalle && QCoreApplication::instance()) QCoreApplication::removeTranslator(FTraducteur.get());
}

TDataModuleRTF& TDataModuleRTF::ObtenirInstance() {
  // reset with new is used because make_unique cannot reach the private constructor; the
  // befriended default_delete can reach the destructor.
  if (!InstanceRTF()) InstanceRTF().reset(new TDataModuleRTF());
  return *InstanceRTF();
}

void TDataModuleRTF::LibererInstance() { InstanceRTF().reset(); }

bool TDataModuleRTF::Initialiser() {
  // FInstalle stays false when load or installTranslator fails, so a later call tries again; once
  // true, nothing is installed twice.
  if (FInstalle) return true;
  if (!FTraducteur->load(QLocale(QLocale::French), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  FInstalle = QCoreApplication::installTranslator(FTraducteur.get());
  return FInstalle;
}

}  // namespace kel
