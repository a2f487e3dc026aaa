// A firm's installation on file commons (see the header). The commons are written straight into their
// store files with bound values, so a code or a name holding a quote is stored as it is.
#include "structures/U_InstallationCabinet.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"
#include "structures/PlafondsCO2Legaux.h"
#include "structures/U_BaseLivree.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

using TBaseSQLite = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// sqlite3_open's modes, on a handle that lives and dies in the function that opens it, on one thread: SQLite's
// lock of the connection is not taken.
int OuvrirBaseInstallation(const char* Fichier, sqlite3** Base) {
  return sqlite3_open_v2(Fichier, Base, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
}

void Verifier(sqlite3* Base, int Code, const std::string& Fichier) {
  if (Code != SQLITE_OK && Code != SQLITE_DONE)
    throw EKELException("InstallerCabinet", Fichier + " : " + sqlite3_errmsg(Base));
}

// One INSERT with its values bound in order.
void Inserer(sqlite3* Base, const std::string& Fichier, const std::string& Sql,
             const std::vector<std::string>& Valeurs) {
  sqlite3_stmt* requete = nullptr;
  Verifier(Base, sqlite3_prepare_v2(Base, Sql.c_str(), -1, &requete, nullptr), Fichier);
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> garde(requete, &sqlite3_finalize);
  for (size_t i = 0; i < Valeurs.size(); ++i)
    Verifier(Base, sqlite3_bind_text(requete, static_cast<int>(i + 1), Valeurs[i].c_str(), -1, SQLITE_TRANSIENT),
             Fichier);
  Verifier(Base, sqlite3_step(requete), Fichier);
}

// The form the Jet-file engine stores its timestamps in.
std::string DateStockee(TDateTime Date) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", Date); }

// The VAT reconciliation lines of the firm: for each source the reconciliation knows, on its side, a start-of-
// exercise line and the end-of-exercise line carried into it; and each side's various corrections, carried into
// a start line of their own.
void InstallerLignesRapprochementTVA(const std::string& Fichier) {
  struct TSource {
    const char *Assistant, *Libelle, *Signe, *TypeRapp;
  };
  const TSource collectee[] = {{"RFAE", "Factures à établir", "+", "D"},
                               {"RAAE", "Avoirs à établir", "-", "D"},
                               {"RPCA", "Produits constatés d'avance", "-", "D"},
                               {"RCDO", "Créances douteuses", "+", "D"},
                               {"RFAR", "Effets à recevoir", "+", "D"},
                               {"#A", "Créances clients", "+", "E"},
                               {"#B", "Avances clients", "-", "E"},
                               {"#C", "Effets escomptés non échus", "+", "E"},
                               {"#D", "Créances clients (TVA sur les débits)", "+", "D"},
                               {"#E", "Avances clients (TVA sur les débits)", "-", "D"},
                               {"#J", "Dettes fournisseurs autoliquidées", "+", "E"}};
  const TSource deductible[] = {{"RFAR", "Factures à recevoir", "+", "D"},
                                {"RAAR", "Avoirs à recevoir", "-", "D"},
                                {"RCCA", "Charges constatées d'avance", "-", "D"},
                                {"#F", "Prestations non payées", "+", "E"},
                                {"#G", "Avances fournisseurs", "-", "E"},
                                {"REAP", "Effets à payer", "+", "E"}};
  sqlite3* ouverte = nullptr;
  const int code = OuvrirBaseInstallation(Fichier.c_str(), &ouverte);
  TBaseSQLite base(ouverte, &sqlite3_close);
  Verifier(base.get(), code, Fichier);
  const auto ligne = [&](int Code, const std::string& Libelle, const char* Assistant, const char* Signe, const char* TypeRapp,
                         const char* DebFin, const char* Cote, int CodeRan) {
    Inserer(base.get(), Fichier,
            "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_LIB, RT_ASSISTANT, RT_SIGNE, RT_TYPE_RAPP, RT_DEB_FIN, RT_COL_DED, "
            "RT_CODE_RAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {std::to_string(Code), Libelle, Assistant, Signe, TypeRapp, DebFin, Cote, CodeRan > 0 ? std::to_string(CodeRan) : ""});
  };
  const auto cote = [&](const auto& Sources, int Base, const char* Cote) {
    int n = Base;
    for (const TSource& s : Sources) {
      ligne(n, std::string(s.Libelle) + " (début)", s.Assistant, s.Signe, s.TypeRapp, "D", Cote, 0);
      ligne(n + 1, s.Libelle, s.Assistant, s.Signe, s.TypeRapp, "F", Cote, n);
      n += 2;
    }
    ligne(n, "Corrections diverses (début)", "", "+", "D", "D", Cote, 0);
    ligne(n + 1, "Corrections diverses", "", "+", "D", "R", Cote, n);
  };
  cote(collectee, 100, "C");
  cote(deductible, 200, "D");
}

// The legal CO2 caps of passenger vehicles, standard scale: what the commons' update step writes into commons
// made at an older version, a new commons (made at the script's version) gets at its making.
void InstallerPlafondsCO2(const std::string& Fichier) {
  sqlite3* ouverte = nullptr;
  const int code = OuvrirBaseInstallation(Fichier.c_str(), &ouverte);
  TBaseSQLite base(ouverte, &sqlite3_close);
  Verifier(base.get(), code, Fichier);
  for (const TPlafondCO2Legal& l : PlafondsCO2Legaux)
    Inserer(base.get(), Fichier, "INSERT INTO PLAFOND_CO2 (PLC_DATE, PLC_TX_CO2, PLC_MONTANT, PLC_WLTP) VALUES (?, ?, ?, 0)",
            {DateStockee(EncodeDate(l.Annee, l.Mois, l.Jour)), std::to_string(l.Taux), std::to_string(l.Montant)});
}

}  // namespace

std::string InstallerCabinet(const std::string& Racine, const TOptionsInstallationCabinet& Options) {
  const fs::path racine(Racine);
  const fs::path structures(Options.RepertoireStructures);
  auto structure = [&](const std::string& Nom) { return (structures / ("DB_" + Nom + ".STRUCT")).string(); };

  for (const char* nom : {"TEMP", "C_COMMUN", "C_COMPTA", "C_GRPERS", "C_REVISION", "C_GRVR", "D_COMPTA", "D_IMMO",
                          "D_REVISION", "D_IVOLTA", "C_IVOLTA"})
    GenererBaseLivree(structure(nom), (racine / "prog" / "Base").string());
  for (const char* dossier : {"commun", "dossiers", "tmp"}) fs::create_directories(racine / dossier);
  if (Options.Paie) {
    const fs::path base = racine / "prog" / "Base";
    for (const char* nom : {"C_PAIE", "C_PAIEVR", "D_PAIE"}) GenererBaseLivree(structure(nom), base.string());
    CreerBaseDepuisStructure(structure("C_PAIE"), (racine / "commun" / "C_PAIE.MDB").string());
    for (const char* fichier : {"C_PAIEVR.MDB", "CacheRUBRIQUE.KEL", "CacheLIGNE_RUBRIQUE.KEL"})
      fs::copy_file(base / fichier, racine / "commun" / fichier, fs::copy_options::overwrite_existing);
  }
  // The commons are never delivered: each is made as a delivered database is, from its structure file.
  for (const char* nom : {"C_COMMUN", "C_COMPTA", "C_GRPERS", "C_REVISION"})
    CreerBaseDepuisStructure(structure(nom), (racine / "commun" / (std::string(nom) + ".MDB")).string());

  const std::string commun = (racine / "commun" / "C_COMMUN.MDB").string();
  sqlite3* ouverte = nullptr;
  const int code = OuvrirBaseInstallation(commun.c_str(), &ouverte);
  TBaseSQLite base(ouverte, &sqlite3_close);
  Verifier(base.get(), code, commun);
  Inserer(base.get(), commun,
          "INSERT INTO CABINET (CAB_CODE, CAB_TYPE, CAB_RS, CAB_PROTEGER_PDF, CAB_QUIB_CLIENT) "
          "VALUES (?, 'C', ?, 'N', 'N')",
          {Options.CodeCabinet, Options.RaisonSocialeCabinet});
  Inserer(base.get(), commun,
          "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_DEB_EX0, DOS_FIN_EX0, DOS_MON_EX0, DOS_IMP, "
          "DOS_APPLI, DOS_MIGRE, DOS_BLOQUE) VALUES (?, ?, ?, ?, ?, ?, 'S', '', 0, 0)",
          {Options.CodeCabinet, Options.CodeDossier, Options.RaisonSocialeDossier, DateStockee(Options.DebutExercice),
           DateStockee(Options.FinExercice), Options.Monnaie});
  Inserer(base.get(), commun, "INSERT INTO FONCTION (FONC_CODE) VALUES ('TRST')", {});
  base.reset();
  InstallerPlafondsCO2((racine / "commun" / "C_COMPTA.MDB").string());
  InstallerLignesRapprochementTVA((racine / "commun" / "C_REVISION.MDB").string());

  return EcrireConfigurationCabinet(Racine, Options);
}

std::string EcrireConfigurationCabinet(const std::string& Racine, const TOptionsInstallationCabinet& Options) {
  const fs::path racine(Racine);
  const fs::path configuration = racine / Options.NomConfiguration;
  std::ofstream flux(configuration, std::ios::binary | std::ios::trunc);
  flux << "RepProgramme=" << (racine / "prog").string() << "\r\nRepCommun=" << (racine / "commun").string()
       << "\r\nRepCompta=" << (racine / "dossiers").string() << "\r\nRepPaie=" << (racine / "dossiers").string()
       << "\r\nRepTemporaire=" << (racine / "tmp").string()
       << "\r\nAdrSrvDonnees=\r\nProgGED=AUCUN\r\n";
  flux.close();
  if (!flux)
    throw EKELException("InstallerCabinet", "Impossible d'écrire le fichier \"" + configuration.string() + "\"");
  return configuration.string();
}

}  // namespace kel
