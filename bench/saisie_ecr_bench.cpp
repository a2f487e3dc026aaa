// Speed of the standard entry form on a purchase journal of 100,000 lines in a dossier on the SQLite engine, the
// form offscreen and driven by keys: the journal and period typed up to the list's first page, a sort by a click
// on a column title, Ctrl+A over the whole list, a line stored from Enter, "+" up to the next entry, and the list
// reloaded. Each is set beside raw libsqlite3 reads of the same statements (the list's statement as the form
// builds it, every column of every row read, the dossier's SQL functions registered on the connection; for the
// line, one auto-committed INSERT of its row), in the same run. The aim: each within 3 times its raw reads.
// Prints seconds and ratios.
// Usage: saisie_ecr_bench [lines] (default 100000); the workspace goes to $TMPDIR (default /tmp) and is removed at
// the end.
#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/DossierBench.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/engines/KELFonctionsSQLite.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/ListeEcrituresSaisie.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "foundation/Format.h"
#include "foundation/NombresC.h"

namespace {

using namespace kel;
using namespace kel::bench;

// Every row of the statement read column by column through a prepared libsqlite3 statement; its seconds.
double LectureBrute(const std::string& Fichier, const std::vector<std::string>& Lignes, int& NbLignes) {
  std::string texte;
  for (const std::string& l : Lignes) texte += l + "\n";
  sqlite3* db = nullptr;
  sqlite3_open_v2(Fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  KELFonctionsSQLite::Enregistrer(db);
  const auto debut = std::chrono::steady_clock::now();
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, texte.c_str(), -1, &s, nullptr) != SQLITE_OK)
    std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
  sqlite3_bind_text(s, sqlite3_bind_parameter_index(s, ":JNL"), "HA", -1, SQLITE_STATIC);
  sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":A"), 2024);
  sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":M"), 12);
  NbLignes = LireLignesBrutes(s);
  sqlite3_finalize(s);
  const double duree = Secondes(debut);
  sqlite3_close(db);
  return duree;
}

// One line row written through a prepared libsqlite3 INSERT, committed on its own: what storing a line costs at the
// least; its seconds.
double LigneBrute(const std::string& Fichier) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  sqlite3_busy_timeout(db, 10000);
  const auto debut = std::chrono::steady_clock::now();
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, LE_JOUR, LE_PIECE, CPT_CODE, LE_LIB, "
                         "LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_TAUX) VALUES (1, 9, 15, 'FA000002', "
                         "'607000', 'Compte 607000', 120, 0, 120, 0, 1)",
                     -1, &s, nullptr);
  if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
  sqlite3_finalize(s);
  const double duree = Secondes(debut);
  sqlite3_close(db);
  return duree;
}

}  // namespace

int main(int argc, char** argv) {
  int nb = 100000, codeArguments = 0;
  if (!LireNombres(argc, argv, {&nb}, "saisie_ecr_bench [lignes] (100000 par défaut)", codeArguments))
    return codeArguments;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  GarderNombresC();
  const fs::path racine = EspaceBench("saisie_ecr_bench");
  const std::string fichier = (racine / "dossiers/1D1/D_COMPTA.MDB").string();
  struct TMesure {
    const char* Nom;
    double Form = 0, Brut = 0;
  };
  std::vector<TMesure> mesures;
  int lignesListe = 0;
  try {
    InstallerDossier(racine);
    FermerDossierEtCommun({aCompta}, false);
    // Three lines an entry, over the twelve months of 2024, in journal HA.
    ParSQLite(fichier, (nb + 2) / 3, TValidationBrute::UneTransaction, "F001");
    OuvrirCommun("1", "", {aCompta});
    OuvrirDossierGeneral("D1", {aCompta}, false, false, true, true, true);
    for (const char* c : {"607000", "445660", "F001"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) "
                                                "VALUES (\"%s\", \"Compte %s\", \"%s\", \"N\", FALSE)",
                                                c, c, c[0] == 'F' ? "F" : "G"));
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_PIECE, JNL_RAZ_LIB, "
                        "JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_NUM_FACT, JNL_ECH, JNL_QTE, JNL_GESTION_TVA) VALUES (\"HA\", "
                        "\"Achats\", 1, \"P\", \"FA000001\", \"N\", \"O\", \"T\", \"N\", \"N\", \"N\", \"N\")");
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableJOURNAL()});

    auto forme = std::make_unique<TFormSaisieEcr>();
    TFormSaisieEcr& f = *forme;
    f.resize(1200, 800);
    f.PreparerOuverture(-1, -1);
    f.show();
    f.activateWindow();
    if (!QTest::qWaitForWindowActive(&f)) std::fprintf(stderr, "fenêtre inactive\n");
    TOptionsListeEcritures o;
    o.JnlType = "P";
    o.Annee = 2024;
    o.Mois = 12;
    const std::vector<std::string> parDate = LignesSQLListeEcritures(o);
    o.ColonneTri = 4;
    const std::vector<std::string> parCompte = LignesSQLListeEcritures(o);

    TMesure m{"journal et période jusqu'à la liste"};
    m.Form = Chrono([&] {
      f.EditJournal->setFocus();
      QTest::keyClicks(f.EditJournal, "HA");
      QTest::keyClick(f.EditJournal, Qt::Key_Return);
      QTest::keyClicks(f.ComboBoxMois, "12");
      QTest::keyClicks(f.ComboBoxAnnee, "2024");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QApplication::processEvents();
    });
    lignesListe = f.Saisie().QueryLIGNE_ECRITURE().RecordCount();
    int lues = 0;
    m.Brut = LectureBrute(fichier, parDate, lues);
    mesures.push_back(m);

    m = {"tri par un clic sur « Compte »"};
    QHeaderView* titres = f.DBGridLIGNE_ECRITURE->horizontalHeader();
    m.Form = Chrono([&] {
      QTest::mouseClick(titres->viewport(), Qt::LeftButton, {}, QPoint(titres->sectionPosition(3) + 5, 5));
      QApplication::processEvents();
    });
    m.Brut = LectureBrute(fichier, parCompte, lues);
    mesures.push_back(m);

    m = {"Ctrl+A sur toute la liste"};
    f.DBGridLIGNE_ECRITURE->setFocus();
    m.Form = Chrono([&] { QTest::keyClick(f.DBGridLIGNE_ECRITURE, Qt::Key_A, Qt::ControlModifier); });
    m.Brut = LectureBrute(fichier, parCompte, lues);
    mesures.push_back(m);

    m = {"une ligne enregistrée par Entrée"};
    f.EditNbJour->setFocus();
    QTest::keyClicks(f.EditNbJour, "15");
    f.EditCompte->setFocus();
    QTest::keyClicks(f.EditCompte, "607000");
    QTest::keyClick(f.EditCompte, Qt::Key_Return);
    QTest::keyClick(f.EditLibelle, Qt::Key_Return);
    QTest::keyClicks(f.EditMonnaieDeb, "120");
    m.Form = Chrono([&] { QTest::keyClick(f.EditMonnaieDeb, Qt::Key_Return); });
    if (f.Saisie().GenererEcriture().GetNbLignes() != 1) std::fprintf(stderr, "la ligne n'a pas été enregistrée\n");
    mesures.push_back(m);
    const size_t mesureLigne = mesures.size() - 1;

    m = {"« + » jusqu'à l'écriture suivante"};
    QTest::keyClicks(f.EditCompte, "F001");
    QTest::keyClick(f.EditCompte, Qt::Key_Return);
    QTest::keyClick(f.EditLibelle, Qt::Key_Return);
    QTest::keyClick(f.EditMonnaieDeb, Qt::Key_Return);
    QTest::keyClicks(f.EditMonnaieCre, "120");
    QTest::keyClick(f.EditMonnaieCre, Qt::Key_Return);
    m.Form = Chrono([&] {
      QTest::keyClick(f.EditMonnaieCre, '+');
      QApplication::processEvents();
    });
    m.Brut = LectureBrute(fichier, parDate, lues);
    mesures.push_back(m);

    m = {"liste rechargée"};
    m.Form = Chrono([&] {
      f.Saisie().ChargerListeDefaut();
      QApplication::processEvents();
    });
    m.Brut = LectureBrute(fichier, parDate, lues);
    mesures.push_back(m);
    f.hide();
    forme.reset();
    FermerDossierEtCommun({aCompta}, false);
    // The raw line once the dossier is closed: its file is then free.
    mesures[mesureLigne].Brut = LigneBrute(fichier);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "échec : %s\n", e.what());
    fs::remove_all(racine);
    return 1;
  }
  fs::remove_all(racine);
  std::printf("Saisie comptable, journal de %d lignes sur SQLite (liste : %d lignes)\n", nb, lignesListe);
  bool dansLaCible = true;
  for (const TMesure& m : mesures) {
    const double r = m.Brut > 0 ? m.Form / m.Brut : 0;
    dansLaCible = dansLaCible && r <= 3;
    std::printf("  %-40s %8.3f s   brut %8.3f s   rapport %6.2f%s\n", m.Nom, m.Form, m.Brut, r,
                r <= 3 ? "" : " (au-delà de 3)");
  }
  return dansLaCible ? 0 : 3;
}
