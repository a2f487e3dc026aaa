// Firm record rules.
#include "dossier/admin/Cabinet.h"

#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELDAL.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DossiersSQL.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "edi/HistoriqueEDI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELTypes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "foundation/startup/U_UtilsDiversHerites.h"

namespace kel {

namespace {

// The SQL built by these rules takes its firm codes through this helper, so the quoting belongs to
// the Jet dialect's Texte and callers concatenate the result without adding quotes.
std::string Litteral(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

std::string Texte(const TMemTable& t, const char* Champ) { return t.FieldByName(Champ).AsString(); }
bool Booleen(const TMemTable& t, const char* Champ) { return t.FieldByName(Champ).AsBoolean(); }

// A row already being inserted or edited keeps its state, so an insertion stays an insertion and
// several writers can call this one after another on the same row.
void Editer(TMemTable& t) {
  if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
}

// The password columns and the member of the edits each belongs to, in a fixed order.
struct TColonneMotDePasse {
  // Edit is a pointer to member: m.*c.Edit reaches the matching string of whichever
  // TMotsDePasseCabinet is at hand, which lets reading, comparing and writing loop over one table.
  const char* Colonne;
  std::string TMotsDePasseCabinet::*Edit;
};
// A column added here is picked up by both LireMotsDePasse and EcrireMotsDePasse. The PDF key is
// left out because it is stored unscrambled and has its own lines in both. TDuplicationCabinet
// does not use this table: it names the password columns again, block by block.
const TColonneMotDePasse ColonnesMotsDePasse[] = {
    {"CAB_WS_MDP_UTIL", &TMotsDePasseCabinet::JeDeclare},
    {"CAB_WS_MDP_UTIL_PAIE", &TMotsDePasseCabinet::JeDeclarePaie},
    {"CAB_WS_ASPONE_MDP", &TMotsDePasseCabinet::ASPOne},
    {"CAB_WS_SYCO_MDP_UTIL", &TMotsDePasseCabinet::Sycomore},
    {"CAB_NE_MDP", &TMotsDePasseCabinet::NetEntreprises},
};

// The key has to be the one given to DecrypterMotDePasse in this class, otherwise a saved password
// would not read back as the text that was typed.
std::string Brouiller(const std::string& Clair) { return CrypterMotDePasse(Clair, CleMotDePasseCabinet, false); }

// A text made only of spaces counts as empty, so an account typed as three spaces is refused like
// one left blank.
bool Vide(const std::string& t) { return Trim(t).empty(); }

// The last two codes are joined by "et", the others by commas: "2" alone stays "2", two codes give
// "2 et 3", three give "2, 3 et 4". An empty list gives an empty text.
std::string JoindreVirgules(const std::vector<std::string>& Codes) {
  std::string r;
  for (size_t i = 0; i < Codes.size(); ++i) {
    if (i > 0) r += i + 1 == Codes.size() ? " et " : ", ";
    r += Codes[i];
  }
  return r;
}

}  // namespace

// ---- Passwords ---------------------------------------------------------------------------------------------------

TMotsDePasseCabinet TRegleCabinet::LireMotsDePasse(const TMemTable& Cabinet) {
  TMotsDePasseCabinet m;
  for (const TColonneMotDePasse& c : ColonnesMotsDePasse)
    m.*c.Edit = DecrypterMotDePasse(Texte(Cabinet, c.Colonne), CleMotDePasseCabinet);
  // The key goes through neither CrypterMotDePasse nor DecrypterMotDePasse: the column holds it as
  // plain text.
  m.ClePDF = Trim(Texte(Cabinet, "CAB_MDP_PDF"));
  return m;
}

// One difference is enough to rewrite all six columns: if only the ASPOne password changes, the
// other four are scrambled again from their edits and the PDF key is written too.
bool TRegleCabinet::EcrireMotsDePasse(TMemTable& Cabinet, const TMotsDePasseCabinet& MotsDePasse) {
  // Compared in clear: a password never set (NULL) agrees with its empty edit, and stays unset.
  bool identiques = Texte(Cabinet, "CAB_MDP_PDF") == MotsDePasse.ClePDF;
  // Once a difference is found the && stops further unscrambling; the remaining columns no longer
  // matter.
  for (const TColonneMotDePasse& c : ColonnesMotsDePasse)
    identiques = identiques && DecrypterMotDePasse(Texte(Cabinet, c.Colonne), CleMotDePasseCabinet) == MotsDePasse.*c.Edit;
  // Returning before Editer leaves the state of an unchanged row alone, so the caller has nothing
  // to post.
  if (identiques) return false;
  Editer(Cabinet);
  for (const TColonneMotDePasse& c : ColonnesMotsDePasse)
    Cabinet.FieldByName(c.Colonne).SetAsString(Brouiller(MotsDePasse.*c.Edit));
  Cabinet.FieldByName("CAB_MDP_PDF").SetAsString(MotsDePasse.ClePDF);
  return true;
}

// ---- Saving -----------------------------------------------------------------------------------------------------------

std::optional<TRefusCabinet> TRegleCabinet::VerifierAvantEnregistrement(TMemTable& Cabinet,
                                                                        const TMotsDePasseCabinet& MotsDePasse,
                                                                        const TContexteCabinet& Contexte) {
  // The two portal flags are read once because they serve twice: for the account checks of each
  // portal, then to decide whether the reports folder is required.
  const bool jdc = Booleen(Cabinet, "CAB_WS_JDC");
  const bool aspone = Booleen(Cabinet, "CAB_WS_ASPONE");
  if (jdc) {
    // Accounting and payroll have separate JeDeclare accounts, and only those of installed
    // applications are demanded. With both installed the accounting pair is checked first; with
    // neither, the ticked flag asks for no account.
    if (Contexte.ComptaInstallee) {
      if (Vide(Texte(Cabinet, "CAB_WS_CPT_UTIL")))
        return TRefusCabinet{"Le compte utilisateur JeDeclare Comptabilité doit être renseigné !", "JeDeclare",
                             "CAB_WS_CPT_UTIL"};
      // Account names come from the row but passwords from the edits, since the row holds
      // scrambled text and may not yet have received what was typed.
      if (Vide(MotsDePasse.JeDeclare))
        return TRefusCabinet{"Le mot de passe JeDeclare Comptabilité doit être renseigné !", "JeDeclare",
                             "EditMDPWSJdc"};
    }
    if (Contexte.PaieInstallee) {
      if (Vide(Texte(Cabinet, "CAB_WS_CPT_UTIL_PAIE")))
        return TRefusCabinet{"Le compte utilisateur JeDeclare Paie doit être renseigné !", "JeDeclare",
                             "CAB_WS_CPT_UTIL_PAIE"};
      if (Vide(MotsDePasse.JeDeclarePaie))
        return TRefusCabinet{"Le mot de passe JeDeclare Paie doit être renseigné !", "JeDeclare", "EditMDPWSJdcPaie"};
    }
  }
  if (aspone) {
    if (Vide(Texte(Cabinet, "CAB_WS_ASPONE_UTIL")))
      return TRefusCabinet{"Le compte utilisateur ASPOne doit être renseigné !", "ASPOne", "CAB_WS_ASPONE_UTIL"};
    if (Vide(MotsDePasse.ASPOne))
      return TRefusCabinet{"Le mot de passe ASPOne doit être renseigné !", "ASPOne", "EditMDPWSASPone"};
  }
  // Sycomore has no flag among these tests: a filled user account is what marks it as used. Any
  // one of the three portals makes the reports folder compulsory.
  if (jdc || !Texte(Cabinet, "CAB_WS_SYCO_CPT_UTIL").empty() || aspone) {
    const std::string recep = Trim(Texte(Cabinet, "CAB_ENVOIMAIL_RECEP"));
    if (recep.empty())
      return TRefusCabinet{"Le répertoire de copie des comptes rendus de traitement doit être renseigné !", "Autres",
                           "CAB_ENVOIMAIL_RECEP"};
    // The error_code overload reports a failure through ec instead of throwing, so a folder that
    // cannot be created does not interrupt the checks.
    if (!RepertoireValide(recep)) {
      std::error_code ec;
      std::filesystem::create_directories(recep, ec);
    }
  }
  const std::string rs = Trim(Texte(Cabinet, "CAB_RS"));
  if (rs.size() < 3)
    return TRefusCabinet{"La raison sociale doit être renseignée avec au moins trois caractères !", "Signalétique",
                         "CAB_RS"};
  // The column is written only when trimming changed it: " Dupont " becomes "Dupont", while a name
  // without outer spaces is not touched.
  if (Texte(Cabinet, "CAB_RS") != rs) Cabinet.FieldByName("CAB_RS").SetAsString(rs);
  // Firm "1" serves as the source of the default. The RecordCount test covers commons without that
  // firm, in which case the column stays empty.
  if (Texte(Cabinet, "CAB_QUIB_CLIENT").empty()) {
    auto requete =
        KELBdd::CreerRequete("DB_C_COMMUN", "SELECT CAB_QUIB_CLIENT FROM CABINET WHERE CAB_CODE = " + Litteral("1"));
    if (requete->RecordCount() == 1)
      Cabinet.FieldByName("CAB_QUIB_CLIENT").SetAsString(requete->FieldByName("CAB_QUIB_CLIENT").AsString());
  }
  // With a commons folder, CompleterRepertoires can derive the follow-up folders, so they are
  // demanded here only when there is none to derive them from.
  if (Contexte.RepCommun.empty()) {
    const auto manquant = [](const char* Message, const char* Controle) {
      return TRefusCabinet{Message, "Autres", Controle};
    };
    // Accounting is tested first: a process working as both is checked on the accounting folders
    // only, and one working as neither on none of them.
    if (Contexte.TravailCompta) {
      if (Texte(Cabinet, "CAB_ENVOIMAIL_EMET").empty())
        return manquant("Le répertoire des fichiers à transmettre n'est pas renseigné !", "CAB_ENVOIMAIL_EMET");
      if (Texte(Cabinet, "CAB_ENVOIMAIL_RECEP").empty())
        return manquant("Le répertoire des comptes rendus de traitement n'est pas renseigné !", "CAB_ENVOIMAIL_RECEP");
      if (Texte(Cabinet, "CAB_ENVOIMAIL_RECEP_RELEVE").empty())
        return manquant("Le répertoire de réception des relevés n'est pas renseigné !", "CAB_ENVOIMAIL_RECEP_RELEVE");
    } else if (Contexte.TravailPaie) {
      if (Texte(Cabinet, "CAB_ENVOIMAIL_EMET_PAIE").empty())
        return manquant("Le répertoire des fichiers à transmettre n'est pas renseigné !", "CAB_ENVOIMAIL_EMET_PAIE");
      if (Texte(Cabinet, "CAB_ENVOIMAIL_RECEP_PAIE").empty())
        return manquant("Le répertoire des comptes rendus de traitement n'est pas renseigné !",
                        "CAB_ENVOIMAIL_RECEP_PAIE");
    }
  }
  return std::nullopt;
}

// The order of the calls matters: the accounting folders are filled first because the payroll and
// statement folders are then copied from them. If the parent of the commons folder is "/srv" and
// the open firm is "2", the empty sending folder becomes "/srv/EDI/2/ENVOI" and the reports folder
// "/srv/EDI/2/RECEP".
void TRegleCabinet::CompleterRepertoires(TMemTable& Cabinet, const TContexteCabinet& Contexte) {
  const auto remplir = [&](const char* Champ, const std::string& Valeur) {
    // A folder already chosen is never replaced, and an empty default is ignored, so the row does
    // not enter edit mode for nothing.
    if (!Texte(Cabinet, Champ).empty() || Valeur.empty()) return;
    Editer(Cabinet);
    Cabinet.FieldByName(Champ).SetAsString(Valeur);
  };
  if (!Contexte.RepCommun.empty()) {
    // The folder part of the commons folder's path: its parent, where the EDI folder lies beside it.
    const std::string base = RepertoireParent(Contexte.RepCommun) + "/EDI/" + Contexte.CodeCabinetEnCours;
    remplir("CAB_ENVOIMAIL_EMET", base + "/ENVOI");
    remplir("CAB_ENVOIMAIL_RECEP", base + "/RECEP");
  }
  // The source columns are read again from the row, so these three lines follow either the default
  // just written or the folder the user had chosen. If the source is still empty, remplir does
  // nothing.
  remplir("CAB_ENVOIMAIL_EMET_PAIE", Texte(Cabinet, "CAB_ENVOIMAIL_EMET"));
  remplir("CAB_ENVOIMAIL_RECEP_PAIE", Texte(Cabinet, "CAB_ENVOIMAIL_RECEP"));
  remplir("CAB_ENVOIMAIL_RECEP_RELEVE", Texte(Cabinet, "CAB_ENVOIMAIL_RECEP"));
}

// ---- Deleting ---------------------------------------------------------------------------------------------------------

bool TRegleCabinet::PeutEtreSupprime(const std::string& Code, const std::string& CodeCabinetEnCours) {
  // Firm "1" must remain because other firms take their default CAB_QUIB_CLIENT from it. Both
  // refusals are decided without querying the base; only then are the firm's dossiers counted.
  if (Code == "1" || Code == CodeCabinetEnCours) return false;
  return KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE CAB_CODE = " + Litteral(Code)) == 0;
}

void TRegleCabinet::Supprimer(TMemTable& Cabinet, bool TravailPaie) {
  // The code has to be taken before Delete, after which the row can no longer supply it for the
  // two later deletions.
  const std::string code = Litteral(Texte(Cabinet, "CAB_CODE"));
  // A row still being inserted was never stored, so cancelling it is enough and the related tables
  // are left alone.
  if (Cabinet.State() == dsInsert) {
    Cabinet.Cancel();
    return;
  }
  Cabinet.Delete();
  // The three deletions are not one transaction: the firm row goes first, so that nothing is left pointing
  // at a firm that still exists when a later one fails.
  if (TravailPaie) DataModuleBDDCompta().OuvrirCommun(false);
  // The commons opened for payroll must be closed on both paths. The handler closes them and
  // rethrows, so the caller still learns of the failure and the LETTRE_MAIL deletion is not
  // reached.
  try {
    KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM CABINET_PARAMETRE WHERE CAB_CODE = " + code);
  } catch (...) {
    if (TravailPaie) DataModuleBDDCompta().FermerCommun();
    throw;
  }
  if (TravailPaie) DataModuleBDDCompta().FermerCommun();
  // Commons made before the mail letters came hold no such table.
  if (KELBdd::ExisteTable("DB_C_COMMUN", "LETTRE_MAIL"))
    KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM LETTRE_MAIL WHERE CAB_CODE = " + code);
}

// ---- The client component ----------------------------------------------------------------------------------------------

std::vector<std::string> TRegleCabinet::CodesDossiersDupliques(const std::string& Code) {
  // The subquery lists this firm's dossier codes, and the outer query finds the same codes in
  // other firms whose CAB_QUIB_CLIENT is "O". The sort by dossier is essential: the loop below
  // groups consecutive rows and would split an unsorted code over several lines.
  const std::string code = Litteral(Code);
  auto requete = KELBdd::CreerRequete(
      "DB_C_COMMUN",
      "SELECT DOSSIER.DOS_CODE, DOSSIER.CAB_CODE FROM DOSSIER INNER JOIN CABINET ON DOSSIER.CAB_CODE = "
      "CABINET.CAB_CODE WHERE DOSSIER.CAB_CODE <> " + code + " AND CABINET.CAB_QUIB_CLIENT = " + Litteral("O") +
          " AND DOSSIER.DOS_CODE IN (SELECT DOS_CODE FROM DOSSIER WHERE CAB_CODE = " + code +
          ") ORDER BY DOSSIER.DOS_CODE, DOSSIER.CAB_CODE");
  std::vector<std::string> lignes;
  std::string dossier;
  std::vector<std::string> cabinets;
  // Ends the current group by turning its firms into one line. Rows (D1, 2), (D1, 3), (D2, 3) give
  // "Le dossier D1 est également présent sur les cabinets 2 et 3." and then a singular line for
  // D2. Before the first row the firm list is empty, so no line is made.
  const auto finir = [&] {
    if (cabinets.empty()) return;
    const std::string s = cabinets.size() > 1 ? "s" : "";
    lignes.push_back(Format(" - Le dossier %s est également présent sur le%s cabinet%s %s.", dossier, s, s,
                            JoindreVirgules(cabinets)));
    cabinets.clear();
  };
  for (requete->First(); !requete->Eof(); requete->Next()) {
    const std::string d = requete->FieldByName("DOS_CODE").AsString();
    // The group is closed before dossier takes the new code, because the line's text is built from
    // the old one.
    if (d != dossier) finir();
    dossier = d;
    cabinets.push_back(requete->FieldByName("CAB_CODE").AsString());
  }
  // The last group has no following row to close it, hence this extra call.
  finir();
  if (lignes.empty()) return lignes;
  // The heading and its blank line are added only when there are duplicates, which keeps an empty
  // result meaning "none".
  lignes.insert(lignes.begin(), {"Un ou plusieurs codes dossiers identiques sont présents sur d'autres cabinets.",
                                 "Merci de faire en sorte que l'unicité des codes dossiers soit garantie.", ""});
  return lignes;
}

bool TRegleCabinet::ADossierPublie(const std::string& Code) {
  return KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE DOS_PUBLI_WEB = TRUE AND "
                                                      "CAB_CODE = " + Litteral(Code)) > 0;
}

std::string TRegleCabinet::RepertoireSauvegarde(const std::string& Dossier) {
  // Separators of both kinds are stripped from the end before a single "/" is added, so "D:/Sauv",
  // "D:/Sauv/" and "D:/Sauv//" all give "D:/Sauv/", and applying it twice changes nothing more.
  std::string r = Dossier;
  while (!r.empty() && (r.back() == '/' || r.back() == '\\')) r.pop_back();
  return r + "/";
}

bool TRegleCabinet::AdresseEtrangere(const std::string& CodePays) { return !CodePaysFrance(CodePays, 0); }

void TRegleCabinet::ViderAdresseInutile(TMemTable& Cabinet) {
  // The choice rests on the country the row holds at this moment, so a new country must be in
  // CAB_PAYS before the call. Abroad the postcode goes, in France the distribution code.
  const char* inutile = AdresseEtrangere(Texte(Cabinet, "CAB_PAYS")) ? "CAB_POSTAL" : "CAB_DISTRI_ETRANGER";
  if (Texte(Cabinet, inutile).empty()) return;
  Editer(Cabinet);
  Cabinet.FieldByName(inutile).SetAsString("");
}

bool TRegleCabinet::DebuterSynchronisationCommuns(const std::string& RepCommun) {
  // When the commons are not on a server no block is opened, and false tells the caller there is
  // nothing for FinirSynchronisationCommuns to end.
  if (!CommunsSurSQL()) return false;
  DataModuleBDDCommun().DatabaseC_COMMUN().DebutBlocSynchronisation(dal::Joindre(RepCommun, "C_COMMUN.MDB"), "",
                                                                RepertoireBase(), "DB_C_COMMUN.STRUCT");
  return true;
}

void TRegleCabinet::FinirSynchronisationCommuns() {
  // The writes are on the server already: a mirror that cannot be ended is traced, never raised (the window
  // ends it while closing or going away).
  try {
    DataModuleBDDCommun().DatabaseC_COMMUN().FinBlocSynchronisation();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TRegleCabinet.FinirSynchronisationCommuns", MessageException(e));
  }
}

// ---- Duplication ------------------------------------------------------------------------------------------------------

void TDuplicationCabinet::Dupliquer(const std::string& CodeSource, TMemTable& Destination, const TBlocsDuplication& Blocs) {
  // The source is read through a table object of its own, so the search does not move the window's
  // table off the destination firm.
  std::unique_ptr<TKELTable> source = KELBdd::CreerTable("DB_C_COMMUN", "CABINET", "PrimaryKey");
  // The lookup comes before Editer: an unknown source code throws while the destination row is
  // still untouched.
  if (!source->Locate("CAB_CODE", {Variant(CodeSource)}, {}))
    throw EGestion(Format("Code cabinet \"%s\" introuvable !", CodeSource));
  Editer(Destination);
  // Unlike the identity block, this overwrites: an empty source column also empties the
  // destination's. Flags travel as text like the other columns.
  const auto copier = [&](std::initializer_list<const char*> Colonnes) {
    for (const char* c : Colonnes) Destination.FieldByName(c).SetAsString(source->FieldByName(c).AsString());
  };
  if (Blocs.Signaletique && Texte(Destination, "CAB_CODE") != "1") {
    for (const char* c : {"CAB_RS", "CAB_EXPERT", "CAB_TEL", "CAB_FAX", "CAB_ADR_EMAIL", "CAB_NUM_VOIE", "CAB_NAT_VOIE",
                          "CAB_CPLT", "CAB_HAMEAU", "CAB_POSTAL", "CAB_BUREAU", "CAB_PAYS", "CAB_DISTRI_ETRANGER",
                          "CAB_SIREN", "CAB_NIC", "CAB_FRP", "CAB_TYPE"})
      if (Texte(Destination, c).empty()) Destination.FieldByName(c).SetAsString(source->FieldByName(c).AsString());
    // A flag has no empty state to test, so false is taken as "not set": a true destination is
    // kept and a false one takes the source's value.
    if (!Booleen(Destination, "CAB_VISEUR_CONV"))
      Destination.FieldByName("CAB_VISEUR_CONV").SetAsBoolean(source->FieldByName("CAB_VISEUR_CONV").AsBoolean());
  }
  if (Blocs.Autres)
    copier({"CAB_QUIB_CLIENT", "CAB_PROTEGER_PDF", "CAB_MDP_PDF", "CAB_ENVOIMAIL_EMET", "CAB_ENVOIMAIL_EMET_PAIE",
            "CAB_ENVOIMAIL_RECEP", "CAB_ENVOIMAIL_RECEP_PAIE", "CAB_ENVOIMAIL_RECEP_RELEVE", "CAB_FOURNIR_SECU",
            "CAB_INFO_MAJ"});
  // Password columns are copied in their scrambled form. That works because the key is the same
  // for all firms, so LireMotsDePasse reads the copy like the original.
  if (Blocs.JeDeclare) copier({"CAB_WS_CPT_UTIL", "CAB_WS_MDP_UTIL", "CAB_WS_CPT_UTIL_PAIE", "CAB_WS_MDP_UTIL_PAIE", "CAB_WS_JDC"});
  if (Blocs.Sycomore) copier({"CAB_WS_SYCO_URL", "CAB_WS_SYCO_CODE_ABO", "CAB_WS_SYCO_CPT_UTIL", "CAB_WS_SYCO_MDP_UTIL"});
  if (Blocs.NetEntreprise) copier({"CAB_NE_NOM", "CAB_NE_PRENOM", "CAB_NE_MDP", "CAB_NE_TEST", "CAB_NE_REGIME"});
  if (Blocs.ASPOne) copier({"CAB_WS_ASPONE_UTIL", "CAB_WS_ASPONE_MDP", "CAB_WS_ASPONE"});
}

void TDuplicationCabinet::DupliquerParametre(const std::string& Alias, const std::string& CodeSource,
                                             const std::string& CodeDestination) {
  auto source = KELBdd::CreerRequete(Alias, "SELECT * FROM CABINET_PARAMETRE WHERE CAB_CODE = " + Litteral(CodeSource));
  // A source without its row would leave the destination without one: its own row is kept then.
  if (source->RecordCount() == 0) return;
  // Names and values grow in the same loop, so they stay in the same order. As the query selects
  // every column, one added to the table is copied without a change here.
  std::string colonnes, valeurs;
  for (int i = 0; i < source->FieldCount(); ++i) {
    TField* f = source->Fields()[i];
    colonnes += (i ? ", " : "") + f->FieldName();
    // Three cases: the firm code is replaced by the destination's, an empty date is written as a
    // bare 0, and the rest is formatted by ValeurChamp according to the field type.
    std::string valeur;
    if (UpperCase(f->FieldName()) == "CAB_CODE")
      valeur = Litteral(CodeDestination);
    else if ((f->DataType() == ftDate || f->DataType() == ftDateTime) && f->AsString().empty())
      valeur = "0";
    else
      valeur = KELValSQL::ValeurChamp(f->DataType(), f->AsString());
    valeurs += (i ? ", " : "") + valeur;
  }
  // The old row is removed only after the source has been read and both lists are built, and
  // before the insertion so that the firm does not end up with two rows.
  KELBdd::ExecuterSQL(Alias, "DELETE FROM CABINET_PARAMETRE WHERE CAB_CODE = " + Litteral(CodeDestination));
  KELBdd::ExecuterSQL(Alias, "INSERT INTO CABINET_PARAMETRE (" + colonnes + ") VALUES (" + valeurs + ")");
}

}  // namespace kel
