/*
 * Applies report files to the rows of GEN_EDI_TDFC they answer and records the outcome in the
 * temporary table TMP_CR_TRAITEMENT. TraiterFichiersCR drives the batch: it recreates the table,
 * reads each file, sorts it into unreadable, answer to a request, refused or applicable, and hands
 * the messages of an applicable one to AppliquerMessage. That helper selects the log rows through
 * RequeteEnvoisDuCR, updates them one by one and passes the new state to the TAvancementCR shared
 * by the whole batch. The table must exist before AjouterLigneCRTraitement or AfficherResultatCR
 * is called, since both address it by name.
 */
#include "edi/TraitementCR.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/HistoriqueEDI.h"
#include "edi/JournalEnvoisEDI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

const KELValSQL& SqlCR() { return KELValSQLJet::Instance(); }

// The separator goes between lines only: "a" and "b" give "a\r\nb", and an empty list gives an
// empty text.
std::string Joindre(const TStringList& Lignes) {
  std::string r;
  for (size_t i = 0; i < Lignes.size(); ++i) r += (i ? "\r\n" : "") + Lignes[i];
  return r;
}

// A file moved under another name in its folder; never over a file already there.
bool Renommer(const std::string& Source, const std::string& Cible) {
  // The error_code forms turn a failure into a false result instead of an exception. The existence
  // test is needed because std::filesystem::rename replaces an existing target file without
  // asking.
  std::error_code ec;
  if (fs::exists(Cible, ec)) return false;
  fs::rename(Source, Cible, ec);
  return !ec;
}

// The progress table of the batch: connected at the first state, once.
class TAvancementCR {
public:
  // FLien stays null when progress is not followed or the commons are replicated; Envoyer and
  // Terminer then do nothing, so callers need no test of their own.
  TAvancementCR() {
    if (SuiviAvancementActif() && !CommunsRepliques()) FLien = CreerDialogueQuibClient<TAvancementQuibClient>(false);
  }
  void Envoyer(bool Accuse, const std::string& Num, const std::string& Dest, const std::string& Niveau) {
    if (!FLien) return;
    // The flag is raised before the attempt, so a refused connection is tried once and not again
    // for each row; FConnecte then stays false and later states are dropped.
    if (!FEssaye) {
      FEssaye = true;
      KELLog::Ecrire(Format("Avancement : Connexion à la base \"%s\" avec le collaborateur \"%s\"",
                            ParametresConnexionQuib().Base, CodeCollaborateur()));
      FConnecte = FLien->Connecter();
    }
    if (!FConnecte) return;
    if (Accuse) FLien->ModifierACS(Num, Dest, EtatSuiviAvancement(Niveau), "");
    else FLien->ModifierARS(Num, Dest, EtatSuiviAvancement(Niveau), "");
    FAppliquer = true;
  }
  void Terminer() {
    // Applied once for the whole batch, and only if at least one state was sent.
    if (FLien && FAppliquer) FLien->Applique();
  }

private:
  std::unique_ptr<TAvancementQuibClient> FLien;
  bool FEssaye = false, FConnecte = false, FAppliquer = false;
};

// The report text stored with the filing: its origin (not for an attestation) and its lines.
std::string TexteRapport(const TCRTDFC& m) {
  // With origin 123 and one line "a" this gives "\r\nN° Orig : 123\r\na"; for an OGA sender it
  // gives "\r\n\r\na".
  std::string texte = "\r\n";
  if (m.TypeEmetteur != "OGA") texte += "N° Orig : " + m.NumerOrig;
  for (const std::string& l : m.ListeErreurs) texte += "\r\n" + l;
  return texte;
}

// Writes one message to each log row it answers, and adds its verdict to Erreurs when no row fits
// or to Traites once the rows are updated.
void AppliquerMessage(const TCRTDFC& m, const std::string& NomFichier, const std::string& MessageFichier,
                      TAvancementCR& Avancement, TStringList& Erreurs, TStringList& Traites) {
  const std::string alias = "DB_C_COMPTA";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(alias, RequeteEnvoisDuCR(m, alias));
  // A message without its origin would match every row of the log.
  if (m.NumerOrig.empty() || q->Eof()) {
    Erreurs.push_back("Traitement de l'envoi \"" + m.NumerOrig + "\" non-effectué (interchange inconnu)!");
    return;
  }
  const std::string texte = TexteRapport(m);
  for (; !q->Eof(); q->Next()) {
    const int32_t code = q->FieldByName("GET_CODE").AsInteger();
    const std::string typeEdi = q->FieldByName("GET_TYPE_EDI").AsString();
    std::string valeurs;
    // The report text overwrites the waiting marker, so a later OGA message for the same row takes
    // the ordinary branch. An attestation changes neither the reception date nor the levels, and
    // sends no progress state.
    if (m.TypeEmetteur == "OGA" &&
        q->FieldByName("GET_ATTESTATION_OG").AsString().find("#ATTENTE_ATTESTATION_OG") != std::string::npos) {
      valeurs = "GET_ATTESTATION_OG = " + SqlCR().Texte(texte);
    } else {
      // The whole part of a TDateTime is the day, so 45000.75 is stored as 45000; the hour has its
      // own column.
      valeurs = Format("GET_HEURE_RECEPT_CR = %s, GET_DATE_RECEPT_CR = %s", SqlCR().Texte(HeureFormateeEDI(m.HeureReceptCR)),
                       SqlCR().LaDate(std::floor(m.DateReceptCR)));
      // An IdentEmet of "*" selects the ACS level, any other value the ACC level. The same flag,
      // inverted, tells Envoyer which of its two states to send, so the log and the progress table
      // stay in step.
      const bool recepisse = m.IdentEmet != "*";
      if (recepisse) {
        valeurs += ", GET_NIVEAU_ACC = " + SqlCR().Texte(m.NiveauRejet);
        if (typeEdi != "R") valeurs += ", GET_FIC_MOTIF_ARS = " + SqlCR().Texte(NomFichier);
      } else {
        valeurs += ", GET_NIVEAU_ACS = " + SqlCR().Texte(m.NiveauRejet);
        // An "R" row keeps the name of the report file, the other rows keep the report text
        // itself.
        valeurs += typeEdi == "R" ? ", GET_FIC_MOTIF_CR = " + SqlCR().Texte(NomFichier)
                                  : ", GET_MOTIF_CR = " + SqlCR().Texte(texte);
      }
      // Only an empty type is filled in; one already recorded is never replaced by that of the
      // report.
      if (q->FieldByName("GET_TYPE_DECL").AsString().empty())
        valeurs += ", GET_TYPE_DECL = " + SqlCR().Texte(std::string(1, m.TypeCRTDFC));
      KELBdd::ExecuterSQL(alias, Format("UPDATE GEN_EDI_TDFC SET %s WHERE GET_CODE = %d", valeurs, code));
      Avancement.Envoyer(!recepisse, q->FieldByName("GET_NUM").AsString(), q->FieldByName("GET_IDENT_DEST").AsString(),
                         m.NiveauRejet);
      // Skips the update after the branch, which would run the same statement a second time; the
      // loop still moves on through Next.
      continue;
    }
    KELBdd::ExecuterSQL(alias, Format("UPDATE GEN_EDI_TDFC SET %s WHERE GET_CODE = %d", valeurs, code));
  }
  // One line per message, however many rows it updated. The file's own message is added only when
  // it contains "attestation" in lower case.
  Traites.push_back("Traitement de l'envoi \"" + m.NumerOrig + "\" réussi !");
  if (MessageFichier.find("attestation") != std::string::npos) Traites.push_back("    " + MessageFichier);
}

}  // namespace

// CODE is left out because the counter column fills itself. Values go in uncut, so the caller
// keeps them within the widths of the CREATE TABLE, such as 1 character for Etat and 120 for
// NomFichier.
void AjouterLigneCRTraitement(const TLigneCRTraitement& l) {
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      Format("INSERT INTO TMP_CR_TRAITEMENT (NOM_FIC, ETAT_FIC, TYPE_FIC, LIBELLE, CODE_DOSS_CR, "
                             "CODE_CAB_CR, RS_DOSS_CR, DEST) VALUES (%s, %s, %s, %s, %s, %s, %s, %s)",
                             SqlCR().Texte(l.NomFichier), SqlCR().Texte(l.Etat), SqlCR().Texte(l.Type),
                             SqlCR().Texte(l.Libelle), SqlCR().Texte(Trim(l.Dossier)), SqlCR().Texte(l.Cabinet),
                             SqlCR().Texte(l.RaisonSociale), SqlCR().Texte(l.Destinataire)));
}

std::string RaisonSocialeDossierCR(const std::string& Cabinet, const std::string& Dossier) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_RS FROM DOSSIER WHERE CAB_CODE = " + SqlCR().Texte(Cabinet) +
                                              " AND DOS_CODE = " + SqlCR().Texte(Trim(Dossier)));
  return q->Eof() ? std::string() : q->FieldByName("DOS_RS").AsString();
}

int32_t AfficherResultatCR(bool SansAffichage, const TAffichageCR& Affichage) {
  std::unique_ptr<TKELQuery> n =
      KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT COUNT(*) AS NB FROM TMP_CR_TRAITEMENT");
  const int32_t lignes = n->FieldByName("NB").AsInteger();
  // Destroys the counting query before the window opens, so that it holds no cursor on the table
  // being shown.
  n.reset();
  // The tests run left to right: Affichage is called only when there are rows, display is wanted
  // and a function was given, as calling an empty std::function throws. With no rows, nothing
  // appears at all.
  if (lignes > 0 && !SansAffichage && Affichage && !Affichage())
    AfficherMessage("Il n'y a aucune donnée à afficher !", mtWarning, mbOKSeul);
  return lignes;
}

void CreerTableTMP_CR_TRAITEMENT() {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.RafraichirDBTemp();
  TKELDataBase& base = commun.DatabaseTEMP();
  KELBdd::DetruireTableTemp(base, "TMP_CR_TRAITEMENT");
  // LIBELLE is a memo because it takes whole joined message lists, which can pass the 255
  // characters of a Jet text column. ETAT_FIC receives "E" for an error and "T" for a filing
  // treated.
  KELBdd::ExecuterSQL(base, "CREATE TABLE TMP_CR_TRAITEMENT (CODE COUNTER, NOM_FIC TEXT(120), ETAT_FIC TEXT (1), "
                            "TYPE_FIC TEXT (3), LIBELLE MEMO, CODE_DOSS_CR TEXT (10), CODE_CAB_CR TEXT (10), "
                            "RS_DOSS_CR TEXT (50), DEST TEXT (24))");
  KELBdd::ExecuterSQL(base, "CREATE UNIQUE INDEX PrimaryKey ON TMP_CR_TRAITEMENT (CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(base, "CREATE INDEX SecondKey ON TMP_CR_TRAITEMENT (ETAT_FIC, CODE_CAB_CR, CODE_DOSS_CR, NOM_FIC)");
  // This refresh forgets declared structures, so the declaration has to come after it.
  commun.RafraichirDBTemp();
  DeclarerTableTMP_CR_TRAITEMENT();
}

void DeclarerTableTMP_CR_TRAITEMENT() {
  // The temporary database's structure file declares no table: the columns and keys are declared as they were
  // made (after each refresh, which reads the structure file again), so that the report window's table
  // dataset opens on it.
  TKELDataBase& base = DataModuleBDDCommun().DatabaseTEMP();
  const char* const table = "TMP_CR_TRAITEMENT";
  // Clears what an earlier call declared, so that calling this after each refresh starts from
  // nothing.
  base.SupprimerStructureTable(table);
  base.SupprimerStructureIndex(table);
  // Names, order and widths repeat the CREATE TABLE, with 0 for the counter and the memo; a column
  // changed there must be changed here too.
  const std::pair<const char*, std::pair<TFieldType, int32_t>> colonnes[] = {
      {"CODE", {ftAutoInc, 0}},        {"NOM_FIC", {ftString, 120}},    {"ETAT_FIC", {ftString, 1}},
      {"TYPE_FIC", {ftString, 3}},     {"LIBELLE", {ftMemo, 0}},        {"CODE_DOSS_CR", {ftString, 10}},
      {"CODE_CAB_CR", {ftString, 10}}, {"RS_DOSS_CR", {ftString, 50}},  {"DEST", {ftString, 24}}};
  for (const auto& [nom, type] : colonnes) base.AjouterStructureTable(table, nom, type.second, type.first, true, false);
  base.AjouterStructureIndex(table, "PrimaryKey", "P", "C;", "CODE");
  base.AjouterStructureIndex(table, "SecondKey", "I", "C;C;C;C;", "ETAT_FIC;CODE_CAB_CR;CODE_DOSS_CR;NOM_FIC");
}

// The sender "*" is passed on as an empty one, so the rows are then chosen by origin number alone.
std::string RequeteEnvoisDuCR(const TCRTDFC& Message, const std::string& Alias) {
  return "SELECT GET_CODE, GET_ATTESTATION_OG, GET_HEURE_RECEPT_CR, GET_DATE_RECEPT_CR, GET_NIVEAU_ACC, GET_MOTIF_ARS, "
         "GET_MOTIF_CR, GET_FIC_MOTIF_ARS, GET_FIC_MOTIF_CR, GET_NIVEAU_ACS, GET_TYPE_DECL, GET_TYPE_EDI, "
         "GET_IDENT_DEST, GET_NUM FROM GEN_EDI_TDFC WHERE " +
         ConditionEnvoisDuRapportEDI(Message.NumerOrig, Message.IdentEmet == "*" ? std::string() : Message.IdentEmet,
                                     Alias) +
         " ORDER BY GET_CODE";
}

int32_t TraiterFichiersCR(const std::string& Repertoire, const TStringList& Fichiers, const TProgressionCR& Progression,
                          bool SansAffichage, const TAffichageCR& Affichage) {
  if (Fichiers.empty()) {
    AfficherMessage("Il n'y a aucun fichier sélectionné !", mtWarning, mbOKSeul);
    return 0;
  }
  TAvancementCR avancement;
  // Drops the outcome rows of the previous batch, which is why an empty selection returns before
  // this point.
  CreerTableTMP_CR_TRAITEMENT();
  // Trailing separators are cut, but a lone "/" is kept since it is the root itself.
  std::string dossier = Repertoire;
  while (dossier.size() > 1 && (dossier.back() == '/' || dossier.back() == '\\')) dossier.pop_back();
  for (size_t i = 0; i < Fichiers.size(); ++i) {
    if (Progression) Progression(static_cast<int32_t>(i + 1));
    const std::string& nom = Fichiers[i];
    const std::string chemin = (fs::path(dossier) / nom).string();
    TListeCRTDFC messages;
    TRenseignementCR info;
    std::string message;
    try {
      LireFichierCR(chemin, message, messages, info);
    } catch (const std::exception& e) {
      // A file that cannot be read (a date that is no date) costs that file only: it stays, and the batch goes on.
      TLigneCRTraitement ligne;
      ligne.NomFichier = nom;
      ligne.Etat = "E";
      // The type is fixed here because the reader may have thrown before filling info.
      ligne.Type = "ACS";
      ligne.Libelle = e.what();
      AjouterLigneCRTraitement(ligne);
      continue;
    }

    if (info.TypeEDI_REPONSE) {
      if (UpperCase(fs::path(chemin).extension().string()) != ".REPONSE") {
        const std::string reponse = fs::path(chemin).replace_extension(".REPONSE").string();
        std::error_code ec;
        // An older answer of the same name must go first, since Renommer refuses an existing
        // target. For "a.edi" the target is "a.REPONSE".
        if (fs::remove(reponse, ec)) KELLog::Ecrire("TraiterFichiersCR", "Suppresion du fichier .REPONSE: \"" + reponse + "\"");
        KELLog::Ecrire("TraiterFichiersCR", "Renomme le fichier EDI-REQUETE en .REPONSE : \"" + chemin + "\"");
        Renommer(chemin, reponse);
      }
      // An answer to a request leaves no outcome row, so it is not in the returned count.
      continue;
    }

    TLigneCRTraitement ligne;
    ligne.NomFichier = nom;
    ligne.Type = info.TypeARS ? "ARS" : "ACS";
    if (info.CabDossCR.size() >= 2 && SeparerPremierElement(info.CabDossCR, ligne.Cabinet, ligne.Dossier)) {
      ligne.RaisonSociale = RaisonSocialeDossierCR(ligne.Cabinet, ligne.Dossier);
    } else {
      // Both codes are emptied so that a failed split cannot leave half a dossier reference in the
      // outcome row.
      ligne.Cabinet.clear();
      ligne.Dossier.clear();
    }

    if (message.rfind("Erreur :", 0) == 0) {
      // The prefix "Erreur :" is 8 characters long: "Erreur : fichier vide" is shown as "Fichier
      // vide". The cast to unsigned char keeps toupper defined for bytes above 127.
      std::string libelle = Trim(message.substr(8));
      if (!libelle.empty()) libelle[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(libelle[0])));
      ligne.Etat = "E";
      ligne.Libelle = libelle;
      AjouterLigneCRTraitement(ligne);
      continue;
    }

    // Out of the folder first, so that a later batch over it does not apply the file twice.
    std::string applique = chemin;
    if (UpperCase(fs::path(chemin).extension().string()) != ".CLU") {
      const std::string clu = fs::path(chemin).replace_extension(".CLU").string();
      // If a .CLU of that name is already there, the file goes to the history under its present
      // name.
      if (Renommer(chemin, clu)) applique = clu;
    }
    DeplacerFichierHistorique(applique, info.TypeFichierEDICr);

    TStringList erreurs, traites;
    std::string precedent;
    bool premier = true;
    for (const auto& m : messages) {
      // Consecutive messages of one origin count once: origins 12, 12, 15, 12 apply the first,
      // third and fourth. The flag premier matters when the first origin is empty, as it would
      // equal the initial precedent and be skipped without its error line.
      if (!premier && m->NumerOrig == precedent) continue;
      premier = false;
      precedent = m->NumerOrig;
      AppliquerMessage(*m, nom, message, avancement, erreurs, traites);
    }
    // A file with both failures and successes gives two rows that share its name, type and
    // dossier.
    if (!erreurs.empty()) {
      ligne.Etat = "E";
      ligne.Libelle = Joindre(erreurs);
      AjouterLigneCRTraitement(ligne);
    }
    if (!traites.empty()) {
      ligne.Etat = "T";
      ligne.Libelle = Joindre(traites);
      AjouterLigneCRTraitement(ligne);
    }
  }
  avancement.Terminer();
  return AfficherResultatCR(SansAffichage, Affichage);
}

}  // namespace kel
