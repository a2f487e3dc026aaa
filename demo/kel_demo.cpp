// kel_demo: the two steps of `make demo` around the batch program (scripts/demo.sh).
//   kel_demo installer <work folder> <Base folder>
//     installs firm "1" with its dossier "DEMO" (exercise 2024, euros) on file commons in the work folder,
//     made from the structure files of the built Base folder; prints the configuration file's path.
//   kel_demo interface <work folder> <SQL file>
//     runs the statements of the file on dossier "DEMO"'s accounting file (the generic interface rows of a
//     sample of examples/).
//   kel_demo resume <work folder>
//     prints what dossier "DEMO" holds: entries, lines, due dates, analytic splits, accounts, third parties,
//     entries per journal, the balance totals and the third parties' banks, read back from its accounting
//     file; its fixed assets from its fixed-asset file; the firm's recipients from the accounting commons
//     (nothing is written).
//   kel_demo sorties <work folder> <configuration file> <examples folder>
//     runs subsystems of the accounting program on dossier "DEMO" once the batch runs are done, each through its
//     own code, each writing its output into <work folder>/sorties/ and printing one summary line: the bank
//     statements of examples/ imported into the firm's statement store and allocated by the rule of
//     examples/REGLE_BANQUE.sql; the customers' accounts (made letterable by examples/CLIENTS_LETTRABLES.sql)
//     lettered by pairs; the VAT return of the first quarter and its EDI-TVA file (demo/SortieTVA.h); the fiscal
//     depreciation plan of its assets (their disposals given a kind of exit by examples/CESSIONS_VENTE.sql)
//     printed to a PDF file; a booklet page (SortiePlaquette.h); the analytic balance by section, the general
//     ledger and the trial balance by account, each printed to a PDF file (SortieEditions.h); the revision
//     balance by cycle with a cycle revised and validated, the revision guide (SortieRevision.h, the firm's cycles and guide chapter from
//     examples/CYCLES_REVISION.sql and GUIDE_REVISION.sql); the loan's schedule and year-end entry, the
//     corporate tax and its instalments, the salary tax, a prepaid charge, the fees return and its EDI-DAS2 file,
//     the CVAE, the company-vehicle taxes, the result allocation (SortieFinExercice.h, with the data of
//     examples/COMPTES_FIN_EXERCICE.sql, IMPOT_SOCIETES.sql, TAXE_SALAIRES*.sql, CONSEIL_DAS2.sql, TARIFS_TVTS.sql,
//     AFFECTATION_RESULTAT.sql, ASSOCIES.sql); the tax package's EDI-TDFC file for the firm's management centre
//     (SortieTDFC.h, with examples/LIASSE_TDFC.sql, 2052-1.VRE, CENTRE_GESTION.sql and ADHESION_CENTRE.sql).
//   kel_demo sauvegarder <configuration file> <archive>
//     backs up dossier "DEMO" of firm "1" (its accounting, fixed-asset and revision bases and the other files
//     of its folder) into the archive, as the backup of the windowed program makes it (examples/1DEMO.VRS).
// Exit code 0, or 1 with the error on standard error.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <set>
#include <string>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/ImportsReleve.h"
#include "accounting/lettering/LettrageAutomatique.h"
#include "assets/editions/PlanAmort.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "demo/OutilsDemo.h"
#include "demo/SortieTVA.h"
#include "dossier/DataModuleBDDCompta.h"
#include "data/migration/TMiseAJourBase.h"
#include "demo/SortiePlaquette.h"
#include "demo/SortieEditions.h"
#include "demo/SortieFinExercice.h"
#include "demo/SortieRevision.h"
#include "demo/SortieTDFC.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/OuvertureDossier.h"
#include "foundation/KELParametre.h"
#include "foundation/NombresC.h"
#include "integration/sauvegarde/U_Sauve.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "structures/U_InstallationCabinet.h"
#include "ui/TListeErreurs.h"
#include "ui/qt/ApplicationKEL.h"

namespace {

using namespace kel;
using demo::Afficher;
using demo::EcrireSortie;
using demo::LireTexte;
using demo::Montant;
namespace fs = std::filesystem;

int Installer(const std::string& Travail, const std::string& Base) {
  TOptionsInstallationCabinet options;
  options.RepertoireStructures = Base;
  options.CodeDossier = "DEMO";
  options.RaisonSocialeCabinet = "Cabinet de démonstration";
  options.RaisonSocialeDossier = "Boulangerie Démo";
  options.DebutExercice = EncodeDate(2024, 1, 1);
  options.FinExercice = EncodeDate(2024, 12, 31);
  options.NomConfiguration = "demo.kel";
  const std::string configuration = InstallerCabinet(Travail, options);
  demo::InstallerBasesPlaquette(Travail, Base, configuration);
  std::printf("%s\n", configuration.c_str());
  return 0;
}

// The dossier's file, opened without creating it. Not read-only: the file is in the write-ahead-log form, and
// only a connection that may write removes the log files when it closes, leaving the one complete file.
class TLecture {
public:
  explicit TLecture(const std::string& Fichier) {
    sqlite3* base = nullptr;
    const int code = sqlite3_open_v2(Fichier.c_str(), &base, SQLITE_OPEN_READWRITE, nullptr);
    FBase.reset(base);
    if (code != SQLITE_OK)
      throw EKELException("kel_demo", "Impossible d'ouvrir \"" + Fichier + "\" : " + sqlite3_errmsg(base));
  }
  // Calls Ligne(statement) for each row of the query.
  template <typename F>
  void Parcourir(const std::string& Sql, F&& Ligne) {
    sqlite3_stmt* requete = nullptr;
    if (sqlite3_prepare_v2(FBase.get(), Sql.c_str(), -1, &requete, nullptr) != SQLITE_OK)
      throw EKELException("kel_demo", Sql + " : " + sqlite3_errmsg(FBase.get()));
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> garde(requete, &sqlite3_finalize);
    while (sqlite3_step(requete) == SQLITE_ROW) Ligne(requete);
  }
  // Every statement of a script.
  void Executer(const std::string& Script) {
    char* erreur = nullptr;
    if (sqlite3_exec(FBase.get(), Script.c_str(), nullptr, nullptr, &erreur) != SQLITE_OK) {
      const std::string message = erreur != nullptr ? erreur : "";
      sqlite3_free(erreur);
      throw EKELException("kel_demo", message);
    }
  }
  long long Compter(const std::string& Table) {
    long long n = 0;
    Parcourir("SELECT COUNT(*) FROM " + Table, [&](sqlite3_stmt* r) { n = sqlite3_column_int64(r, 0); });
    return n;
  }

private:
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> FBase{nullptr, &sqlite3_close};
};

std::string Texte(sqlite3_stmt* Ligne, int Colonne) {
  const unsigned char* texte = sqlite3_column_text(Ligne, Colonne);
  return texte != nullptr ? reinterpret_cast<const char*>(texte) : "";
}


// What the fixed-asset file brought to the dossier and the recipients file to the firm's commons.
void ResumerAutresFichiers(const std::string& Travail) {
  const fs::path immobilisations = fs::path(Travail) / "dossiers" / "1DEMO" / "D_IMMO.MDB";
  if (fs::exists(immobilisations)) {
    TLecture immo(immobilisations.string());
    Currency origine;
    long long nombre = 0;
    immo.Parcourir("SELECT IM_VAL FROM IMMOBILISATIONS", [&](sqlite3_stmt* r) {
      origine = origine + Currency::DepuisDouble(sqlite3_column_double(r, 0));
      ++nombre;
    });
    Afficher("Immobilisations", std::to_string(nombre) + " (valeur d'origine " + Montant(origine) + "), " +
                                    std::to_string(immo.Compter("CESSION")) + " cession(s)");
  }
  const fs::path commun = fs::path(Travail) / "commun" / "C_COMPTA.MDB";
  if (fs::exists(commun)) {
    std::string destinataires;
    TLecture(commun.string()).Parcourir("SELECT DEST_CODE, DEST_TYPE FROM DESTINATAIRE ORDER BY DEST_CODE",
                                        [&](sqlite3_stmt* r) {
                                          destinataires += (destinataires.empty() ? "" : ", ") + Texte(r, 0) +
                                                           " (" + Texte(r, 1) + ")";
                                        });
    Afficher("Destinataires du cabinet", destinataires.empty() ? "aucun" : destinataires);
  }
}

int DefinirInterface(const std::string& Travail, const std::string& Script) {
  const fs::path fichier = fs::path(Travail) / "dossiers" / "1DEMO" / "D_COMPTA.MDB";
  std::ifstream flux(Script, std::ios::binary);
  if (!flux || !fs::exists(fichier))
    throw EKELException("kel_demo", "Impossible de lire \"" + Script + "\" ou \"" + fichier.string() + "\"");
  std::stringstream texte;
  texte << flux.rdbuf();
  TLecture(fichier.string()).Executer(texte.str());
  return 0;
}

int Resumer(const std::string& Travail) {
  const fs::path fichier = fs::path(Travail) / "dossiers" / "1DEMO" / "D_COMPTA.MDB";
  if (!fs::exists(fichier)) {
    std::printf("Le dossier DEMO n'a pas de fichier comptable (%s) : rien n'a été intégré.\n", fichier.c_str());
    return 1;
  }
  TLecture base(fichier.string());
  std::printf("Dossier DEMO du cabinet 1 (%s)\n", fichier.parent_path().c_str());
  const std::pair<const char*, const char*> comptes[] = {
      {"ECRITURE", "Écritures"},         {"LIGNE_ECRITURE", "Lignes d'écriture"},
      {"ECHEANCE", "Échéances"},         {"ANALYTIQUE", "Répartitions analytiques"},
      {"COMPTE", "Comptes"},             {"TIERS", "Tiers"}};
  for (const auto& [table, libelle] : comptes) Afficher(libelle, std::to_string(base.Compter(table)));

  std::string journaux;
  base.Parcourir("SELECT JNL_CODE, COUNT(*) FROM ECRITURE GROUP BY JNL_CODE ORDER BY JNL_CODE", [&](sqlite3_stmt* r) {
    journaux += (journaux.empty() ? "" : ", ") + Texte(r, 0) + " " + std::to_string(sqlite3_column_int64(r, 1));
  });
  Afficher("Écritures par journal", journaux);

  // Summed as fixed-point money, row by row, never as a floating sum.
  Currency debit, credit;
  base.Parcourir("SELECT BAL_DEB_N, BAL_CRE_N FROM BALANCE", [&](sqlite3_stmt* r) {
    debit = debit + Currency::DepuisDouble(sqlite3_column_double(r, 0));
    credit = credit + Currency::DepuisDouble(sqlite3_column_double(r, 1));
  });
  Afficher("Balance de l'exercice", "débit " + Montant(debit) + ", crédit " + Montant(credit));
  Afficher("Banques des tiers", std::to_string(base.Compter("BANQUE")));
  Afficher("Balances archivées", std::to_string(base.Compter("ARCHIVAGE")));
  ResumerAutresFichiers(Travail);
  return 0;
}

// ---- The subsystems' outputs (kel_demo sorties) -----------------------------------------------------------

// Dossier "DEMO" of firm "1" opened as the windowed program opens it, closed whatever the way out.
class TDossierOuvert {
public:
  explicit TDossierOuvert(const std::string& Configuration) {
    const std::string parametre = "/FICHIERCONFIG=" + Configuration;
    const char* ligne[] = {"kel_demo", parametre.c_str()};
    KELParametre::Construire(2, ligne);
    TDataModuleBDDCommun& commun = DataModuleBDDCommun();
    commun.SetModeSilencieux(true);
    commun.InitialiserCommun();
    OuvrirCommun("1", "", kApplis);
    try {
      OuvrirDossierGeneral("DEMO", kApplis, false, false, true, true, true);
    } catch (...) {
      FermerDossierEtCommun(kApplis, false);
      throw;
    }
  }
  ~TDossierOuvert() { FermerDossierEtCommun(kApplis, false); }
  TDossierOuvert(const TDossierOuvert&) = delete;
  TDossierOuvert& operator=(const TDossierOuvert&) = delete;

private:
  static inline const TAppli kApplis = {aCompta, aImmo, aORI};
};

// The amount after the first Balise of an OFX text ("<BALAMT>13221.65"), as money; EKELException without it.
Currency MontantBaliseOFX(const std::string& Texte, const std::string& Balise, const std::string& Fichier) {
  const size_t debut = Texte.find(Balise);
  if (debut == std::string::npos)
    throw EKELException("kel_demo", "Balise " + Balise + " absente de \"" + Fichier + "\"");
  size_t fin = debut + Balise.size();
  while (fin < Texte.size() && Texte[fin] != '<' && Texte[fin] != '\r' && Texte[fin] != '\n') ++fin;
  std::string montant = Texte.substr(debut + Balise.size(), fin - debut - Balise.size());
  for (char& c : montant)
    if (c == '.') c = ',';
  return StrToCurr(montant);
}

// The January CFONB 120 statement and the February OFX statement of the dossier's bank account imported into
// the firm's statement store, then every statement of the dossier allocated by the dossier's rules; the
// proposed lines written to releves.txt.
void ImporterEtVentilerReleves(const fs::path& Travail, const fs::path& Exemples, const fs::path& Sorties) {
  const fs::path releves = Travail / "releves";
  fs::create_directories(releves);
  const fs::path cfonb = releves / "RELEVE202401.cfonb", ofx = releves / "RELEVE202402.ofx";
  fs::copy_file(Exemples / cfonb.filename(), cfonb, fs::copy_options::overwrite_existing);
  fs::copy_file(Exemples / ofx.filename(), ofx, fs::copy_options::overwrite_existing);

  TDataModuleKELBank& banque = DataModuleKELBank();
  banque.FormIntErreurs().Liste().Vider();
  banque.AjoutReleve(cfonb.string(), false, trDossierEnCours, false, nullptr);
  TListeErreurs erreurs;
  for (const std::string& l : banque.FormIntErreurs().Liste().Lignes()) erreurs.Ajouter(l);
  banque.FormIntErreurs().Liste().Vider();

  // The OFX file carries no account: it is filed for the dossier's bank account, as the import window does
  // with the account chosen, following January's statement (its new balance is February's old one). A second
  // run finds both statements filed already: the importers refuse them again, said among the warnings.
  TListeErreurs lecture;
  const TDateTime debutOFX = LireOFX(LireTexte(ofx), lecture).Debut;
  TBanqueReleve compte;
  Currency soldeInitial;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "SELECT KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_IBAN, KEL_SWIFT, KEL_JNL, KEL_SLDF FROM "
                                  "KEL_BANQUE WHERE CAB_CODE = \"1\" AND DOS_CODE = \"DEMO\" AND KEL_PERF <= :DEBUT "
                                  "ORDER BY KEL_PERF DESC",
                                  false);
    q->ParamByName("DEBUT").SetAsDateTime(debutOFX);
    q->Open();
    q->First();
    if (q->Eof())
      throw EKELException("kel_demo", "Le relevé CFONB 120 \"" + cfonb.string() + "\" n'a été classé dans aucun dossier : " +
                                          (erreurs.EstVide() ? std::string() : erreurs.Lignes().front()));
    compte = {q->FieldByName("KEL_BQBAN").AsString(), q->FieldByName("KEL_BQGUI").AsString(),
              q->FieldByName("KEL_BQCPT").AsString(), q->FieldByName("KEL_IBAN").AsString(),
              q->FieldByName("KEL_SWIFT").AsString(), q->FieldByName("KEL_JNL").AsString()};
    soldeInitial = Currency::DepuisDouble(q->FieldByName("KEL_SLDF").AsFloat());
  }
  const Currency soldeFinal = MontantBaliseOFX(LireTexte(ofx), "<BALAMT>", ofx.string());
  if (!ImporterFichierOFX(ofx.string(), compte, soldeInitial, soldeFinal, Montant(soldeInitial), Montant(soldeFinal),
                          false, erreurs)) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "SELECT KEL_CODE FROM KEL_BANQUE WHERE CAB_CODE = \"1\" AND DOS_CODE = \"DEMO\" AND "
                                  "KEL_PERD = :DEBUT",
                                  false);
    q->ParamByName("DEBUT").SetAsDateTime(debutOFX);
    q->Open();
    q->First();
    if (q->Eof()) throw EKELException("kel_demo", "Le relevé OFX \"" + ofx.string() + "\" n'a pas été classé");
  }

  std::vector<int32_t> codes;
  std::string rapport = "Relevés bancaires du dossier DEMO : lignes proposées par la ventilation\n"
                        "Relevé;Du;Au;Solde initial;Solde final;Date;Libellé;Compte;Débit;Crédit\n";
  std::vector<std::string> entetes;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "SELECT KEL_CODE, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF FROM KEL_BANQUE WHERE "
                                  "CAB_CODE = \"1\" AND DOS_CODE = \"DEMO\" ORDER BY KEL_PERD");
    for (q->First(); !q->Eof(); q->Next()) {
      codes.push_back(q->FieldByName("KEL_CODE").AsInteger());
      entetes.push_back(std::to_string(codes.back()) + ";" + DateToStr(q->FieldByName("KEL_PERD").AsDateTime()) + ";" +
                        DateToStr(q->FieldByName("KEL_PERF").AsDateTime()) + ";" +
                        Montant(Currency::DepuisDouble(q->FieldByName("KEL_SLDD").AsFloat())) + ";" +
                        Montant(Currency::DepuisDouble(q->FieldByName("KEL_SLDF").AsFloat())));
    }
  }
  banque.ChargerParametrageKELBank(true);
  long long lignes = 0, parRegle = 0;
  Currency debit, credit;
  for (size_t i = 0; i < codes.size(); ++i) {
    banque.KELBanqueVentilation(codes[i], "", true);
    for (const TLigneVentilee& l : banque.LignesVentilees()) {
      ++lignes;
      if (!l.KEL_LI_CPT.empty()) ++parRegle;
      debit = debit + l.KEL_LI_DEBM;
      credit = credit + l.KEL_LI_CREM;
      rapport += entetes[i] + ";" + DateToStr(l.KEL_LI_DATM) + ";" + l.KEL_LI_LIBM + ";" + l.KEL_LI_CPT + ";" +
                 Montant(l.KEL_LI_DEBM) + ";" + Montant(l.KEL_LI_CREM) + "\n";
    }
  }
  for (const std::string& l : banque.FormIntErreurs().Liste().Lignes()) erreurs.Ajouter(l);
  banque.FormIntErreurs().Liste().Vider();
  for (const std::string& l : erreurs.Lignes()) rapport += "Avertissement;" + l + "\n";
  EcrireSortie(Sorties / "releves.txt", rapport);
  Afficher("Relevés bancaires", std::to_string(codes.size()) + " (CFONB 120 et OFX), " + std::to_string(lignes) +
                                    " lignes, " + std::to_string(parRegle) + " ventilées par la règle, débit " +
                                    Montant(debit) + ", crédit " + Montant(credit) + ", " +
                                    std::to_string(erreurs.Nombre()) + " avertissement(s) (releves.txt)");
}

// The customers' accounts lettered by pairs (each invoice with the oldest settlement that cancels it, no
// tolerance), as the automatic lettering window runs it over the customers' range; each account's lines,
// lettered lines, groups and unlettered balance written to lettrage.txt. The accounts are those marked
// letterable (examples/CLIENTS_LETTRABLES.sql).
void LettrerClients(const fs::path& Sorties) {
  TFourchettes fourchettes;
  fourchettes[0] = {"C", "CZZZZZZZZZZZZ"};
  std::vector<std::string> comptes;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                  "SELECT CPT_CODE FROM COMPTE WHERE CPT_LETTRABLE <> \"N\" AND CPT_CODE BETWEEN :DEB AND "
                                  ":FIN ORDER BY CPT_CODE",
                                  false);
    q->ParamByName("DEB").SetAsString(fourchettes[0].Deb);
    q->ParamByName("FIN").SetAsString(fourchettes[0].Fin);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) comptes.push_back(q->FieldByName("CPT_CODE").AsString());
  }
  if (comptes.empty()) throw EKELException("kel_demo", "Le dossier DEMO n'a aucun compte client à lettrer");
  const std::vector<std::string> aucuneListe;
  TLettrageSomme lettrage(&aucuneListe, fourchettes, Currency(), -1, 0);
  LettrerEnUnBloc([&] {
    for (size_t i = 0; i < comptes.size(); ++i) {
      lettrage.SetCptCode(comptes[i]);
      if (i == 0)
        lettrage.Lettrage();
      else
        lettrage.LettrageContinu();
    }
  });

  std::string rapport = "Lettrage par paires des comptes clients du dossier DEMO\n"
                        "Compte;Lignes;Lignes lettrées;Lettres;Solde non lettré\n";
  long long lignes = 0, lettrees = 0, lettres = 0;
  Currency nonLettre;
  for (const std::string& compte : comptes) {
    long long n = 0, l = 0;
    std::set<std::string> codes;
    Currency solde;
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT LE_LET, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE CPT_CODE = :CPT",
                                  false);
    q->ParamByName("CPT").SetAsString(compte);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
      ++n;
      const std::string code = Trim(q->FieldByName("LE_LET").AsString());
      if (!code.empty()) {
        ++l;
        codes.insert(code);
      } else {
        solde = solde + q->FieldByName("LE_DEB_PIV").AsCurrency() - q->FieldByName("LE_CRE_PIV").AsCurrency();
      }
    }
    rapport += compte + ";" + std::to_string(n) + ";" + std::to_string(l) + ";" + std::to_string(codes.size()) + ";" +
               Montant(solde) + "\n";
    lignes += n;
    lettrees += l;
    lettres += static_cast<long long>(codes.size());
    nonLettre = nonLettre + solde;
  }
  EcrireSortie(Sorties / "lettrage.txt", rapport);
  Afficher("Lettrage des clients", std::to_string(comptes.size()) + " comptes, " + std::to_string(lignes) + " lignes, " +
                                       std::to_string(lettrees) + " lettrées en " + std::to_string(lettres) +
                                       " lettres, solde non lettré " + Montant(nonLettre) + " (lettrage.txt)");
}

// The fiscal depreciation plan of the dossier's assets over five exercises, from the current one, as the plan
// edition computes it with the depreciation engine, by chart number, every asset: printed to
// plan-amortissement.pdf; the total line's figures in the summary.
void ImprimerPlanAmortissement(const fs::path& Sorties) {
  TOptionsPlanAmort options;
  TPlanAmort plan(options);
  TSelectionPlanAmortCinq selection;
  plan.Selectionner(selection);
  const int immobilisations = plan.Table().RecordCount();
  const fs::path pdf = Sorties / "plan-amortissement.pdf";
  ExporterQuickRepPDF(plan.QuickRep(), pdf.string());
  const TSommesPlanAmort& total = plan.Sommes(2);
  std::string dotations;
  for (const Currency& d : total.Dotations) dotations += (dotations.empty() ? "" : " ; ") + Montant(d);
  Afficher("Plan d'amortissement", std::to_string(immobilisations) + " immobilisations, dotations " + dotations +
                                       ", valeur nette " + Montant(total.Vnc) + " (plan-amortissement.pdf)");
}

int Sortir(const std::string& Travail, const std::string& Configuration, const std::string& Exemples) {
  const fs::path sorties = fs::path(Travail) / "sorties";
  fs::create_directories(sorties);
  // What the demo's dossier lacks, put in place on its accounting file before it is opened.
  for (const char* script : {"REGLE_BANQUE.sql", "CLIENTS_LETTRABLES.sql", "ASSOCIES.sql", "ADHESION_CENTRE.sql"})
    DefinirInterface(Travail, (fs::path(Exemples) / script).string());
  const fs::path immobilisations = fs::path(Travail) / "dossiers" / "1DEMO" / "D_IMMO.MDB";
  if (!fs::exists(immobilisations))
    throw EKELException("kel_demo", "Le dossier DEMO n'a pas de fichier d'immobilisations (" + immobilisations.string() + ")");
  TLecture(immobilisations.string()).Executer(LireTexte(fs::path(Exemples) / "CESSIONS_VENTE.sql"));
  demo::PreparerDeclarationTVA(Travail, Exemples);
  demo::ExecuterScript(fs::path(Travail) / "dossiers" / "1DEMO" / "D_REVISION.MDB",
                       LireTexte(fs::path(Exemples) / "IMPOT_SOCIETES.sql"), "IMPOT_SOCIETES.sql");
  demo::ExecuterScript(fs::path(Travail) / "dossiers" / "1DEMO" / "D_REVISION.MDB",
                       LireTexte(fs::path(Exemples) / "TAXE_SALAIRES.sql"), "TAXE_SALAIRES.sql");
  demo::ExecuterScript(fs::path(Travail) / "commun" / "C_REVISION.MDB",
                       LireTexte(fs::path(Exemples) / "TAXE_SALAIRES_BAREME.sql"), "TAXE_SALAIRES_BAREME.sql");
  demo::ExecuterScript(fs::path(Travail) / "commun" / "C_REVISION.MDB",
                       LireTexte(fs::path(Exemples) / "TARIFS_TVTS.sql"), "TARIFS_TVTS.sql");
  demo::ExecuterScript(fs::path(Travail) / "commun" / "C_REVISION.MDB",
                       LireTexte(fs::path(Exemples) / "COMPTES_FIN_EXERCICE.sql"), "COMPTES_FIN_EXERCICE.sql");
  demo::ExecuterScript(fs::path(Travail) / "commun" / "C_COMPTA.MDB",
                       LireTexte(fs::path(Exemples) / "CYCLES_REVISION.sql"), "CYCLES_REVISION.sql");
  demo::ExecuterScript(fs::path(Travail) / "commun" / "C_COMPTA.MDB",
                       LireTexte(fs::path(Exemples) / "CONSEIL_DAS2.sql"), "CONSEIL_DAS2.sql");
  demo::ExecuterScript(fs::path(Travail) / "commun" / "C_PLAQPERS.MDB",
                       LireTexte(fs::path(Exemples) / "AFFECTATION_RESULTAT.sql"), "AFFECTATION_RESULTAT.sql");
  demo::ExecuterScript(fs::path(Travail) / "commun" / "C_COMPTA.MDB",
                       LireTexte(fs::path(Exemples) / "CENTRE_GESTION.sql"), "CENTRE_GESTION.sql");
  demo::ExecuterScript(fs::path(Travail) / "prog" / "Base" / "C_PLAQVR.DB", LireTexte(fs::path(Exemples) / "LIASSE_TDFC.sql"),
                       "LIASSE_TDFC.sql");
  demo::ExecuterScript(fs::path(Travail) / "commun" / "C_GRPERS.MDB",
                       LireTexte(fs::path(Exemples) / "GUIDE_REVISION.sql"), "GUIDE_REVISION.sql");
  std::printf("== Sorties des sous-systèmes sur le dossier DEMO (%s)\n", sorties.c_str());
  TDossierOuvert dossier(Configuration);
  ImporterEtVentilerReleves(Travail, Exemples, sorties);
  LettrerClients(sorties);
  demo::DeclarerTVA(Travail, sorties);
  ImprimerPlanAmortissement(sorties);
  Afficher("Page de plaquette", demo::GenererPagePlaquette(Travail, Exemples, sorties));
  demo::ParametrerRevision();
  Afficher("Balance analytique", demo::ImprimerBalanceAnalytique(sorties));
  Afficher("Grand-livre", demo::ImprimerGrandLivre(sorties));
  Afficher("Balance des comptes", demo::ImprimerBalance(sorties));
  Afficher("Balance de révision", demo::ReviserBalance(sorties));
  Afficher("Guide de révision", demo::GenererGuideRevision(sorties));
  Afficher("Emprunt", demo::EcheancierEmprunt(sorties));
  Afficher("Impôt sur les sociétés", demo::CalculerImpotSocietes(sorties));
  Afficher("Taxe sur les salaires", demo::CalculerTaxeSalaires(sorties));
  Afficher("Charges constatées", demo::ConstaterChargeAvance(sorties));
  Afficher("DAS2", demo::DeclarerDAS2(sorties));
  Afficher("CVAE", demo::CalculerCVAE(sorties));
  Afficher("Taxes des véhicules", demo::CalculerTaxesVehicules(sorties));
  Afficher("Affectation du résultat", demo::AffecterResultat(sorties));
  Afficher("EDI-TDFC", demo::GenererLiasseTDFC(Exemples, sorties));
  return 0;
}

int Sauvegarder(const std::string& Configuration, const std::string& Archive) {
  const std::string parametre = "/FICHIERCONFIG=" + Configuration;
  const char* ligne[] = {"kel_demo", parametre.c_str()};
  KELParametre::Construire(2, ligne);
  const TAppli applis = {aCompta, aImmo, aORI};
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.SetModeSilencieux(true);
  commun.InitialiserCommun();
  OuvrirCommun("1", "", applis);
  bool faite = false;
  try {
    OuvrirDossierGeneral("DEMO", applis, false, false, true, true, true);
    TSauve sauvegarde;
    sauvegarde.SVAuto = true;
    sauvegarde.AppliASauvegarder = applis;
    faite = sauvegarde.SauveDossier(Archive, false);
  } catch (...) {
    FermerDossierEtCommun(applis, false);
    throw;
  }
  FermerDossierEtCommun(applis, false);
  if (!faite) throw EKELException("kel_demo", "Sauvegarde non effectuée : " + Archive);
  std::printf("%s\n", Archive.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string commande = argc > 1 ? argv[1] : "";
  try {
    kel::InstallerMiseAJourBase();
    kel::InstallerServicesImmo();
    if (commande == "installer" && argc == 4) return Installer(argv[2], argv[3]);
    if (commande == "resume" && argc == 3) return Resumer(argv[2]);
    if (commande == "sauvegarder" && argc == 4) return Sauvegarder(argv[2], argv[3]);
    if (commande == "interface" && argc == 4) return DefinirInterface(argv[2], argv[3]);
    if (commande == "sorties" && argc == 5) {
      // The printed outputs are drawn without a screen; without a runtime folder of the session, Qt is given
      // a private one in the work folder (it would otherwise warn and make one in the temporary folder).
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        const fs::path execution = fs::path(argv[2]) / "execution";
        fs::create_directories(execution);
        fs::permissions(execution, fs::perms::owner_all, fs::perm_options::replace);
        ::setenv("XDG_RUNTIME_DIR", execution.c_str(), 1);
      }
      int argcQt = 1;
      kel::TApplicationGuiKEL application(argcQt, argv);
      GarderNombresC();
      return Sortir(argv[2], argv[3], argv[4]);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kel_demo : %s\n", MessageException(e).c_str());
    return 1;
  }
  std::fprintf(stderr,
               "Utilisation : kel_demo installer <répertoire de travail> <répertoire Base>\n"
               "              kel_demo resume <répertoire de travail>\n"
               "              kel_demo sauvegarder <fichier de configuration> <archive>\n"
               "              kel_demo interface <répertoire de travail> <fichier SQL>\n"
               "              kel_demo sorties <répertoire de travail> <fichier de configuration> <répertoire des exemples>\n");
  return 1;
}
