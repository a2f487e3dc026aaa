/*
 * Has each payroll answer read into TMP_BALISE, then replays its tags in order, gathering one
 * declaration at a time in a TRetourPaie and recording it when its closing tag comes. What
 * concerns the whole file stays in that structure, while the declaration's fields are emptied
 * between two declarations. TMP_BALISE is created again before each file, so the tags of two files
 * never mix. The file goes to the history folder only after its tags have been applied, so an
 * exception on the way leaves it in place. Archive acknowledgements go straight from the reader's
 * fields to their log.
 */
#include "edi/RetoursPortailXML.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/UtilitairesSaisie.h"
#include "edi/JDCImport.h"
#include "edi/JournalEnvoisEDI.h"
#include "edi/LectureNE_DSN.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

const KELValSQL& SqlXML() { return KELValSQLJet::Instance(); }

// Only the NUL characters at the end go; one inside the text stays, and a text made of nothing
// else becomes empty.
std::string SansNulFinal(std::string Texte) {
  while (!Texte.empty() && Texte.back() == '\0') Texte.pop_back();
  return Texte;
}

// What one return file tells, and the declaration being read from its tags.
struct TRetourPaie {
  // These fields belong to the file and serve all its declarations; ViderDeclaration leaves them
  // alone.
  TRetourXML Xml;
  std::string Fichier, Compagnon, Type, Flux, Reference, TypeEnvoi;
  TDateTime Reception = 0;

  // These fields belong to the declaration being read. One added here must also be emptied in
  // ViderDeclaration, or its value would pass to the next declaration.
  std::string Cabinet, Dossier, Destinataire, Niveau, Etat, Libelle, Motif, TextesListes, NumeroInterne;
  // Keeps "0" when the declaration has no refInterneClient tag; "0" is then the GET_NUM_DECL
  // searched for a DNA or DADS-U.
  std::string NumeroDeclaration = "0";

  void ViderDeclaration() {
    Cabinet.clear(), Dossier.clear(), Destinataire.clear(), Niveau.clear(), Etat.clear(), Libelle.clear();
    Motif.clear(), TextesListes.clear(), NumeroInterne.clear();
    NumeroDeclaration = "0";
  }
};

// Translates the portal's status into level, state and label, and begins the text kept with the
// filing. Motif is assigned, not added to, so the label tags have to come after the status to find
// their place under its heading.
void AppliquerStatut(TRetourPaie& r, const std::string& Statut) {
  int32_t a = 0, m = 0, j = 0;
  DecodeDate(r.Reception, a, m, j);
  // Day and month are not padded: 5 March 2024 is written 5/3/2024. The reference line is left out
  // when there is no client reference.
  r.Motif = (Trim(r.Reference).empty() ? std::string() : "Référence client : " + r.Reference + "\r\n") + "Sujet : " +
            r.Xml.rSujet + "\r\n" + "Date : " + std::to_string(j) + "/" + std::to_string(m) + "/" + std::to_string(a) +
            "\r\n";
  if (Statut == "00") {
    r.Niveau = "A", r.Etat = "T", r.Libelle = "Déclaration acceptée";
    r.Motif += "Accepté !";
  } else if (Statut == "01" || Statut == "02") {
    r.Niveau = "T", r.Etat = "E", r.Libelle = "Déclaration refusée";
    r.Motif += "Erreur(s) : \r\n";
  } else if (Statut == "03") {
    r.Niveau = "P", r.Etat = "T", r.Libelle = "Déclaration acceptée avec anomalie";
    r.Motif += "Anomalie(s) : \r\n";
  } else {
    // An unknown status becomes the level as it is; state and label keep what they had, which is
    // empty for a fresh declaration.
    r.Niveau = Statut;
  }
}

// Records a finished declaration in three steps: the outcome row, the filing log, then the
// acceptance date of a DADS-U. The log has to be updated before the last step, which reads back
// the level just written.
void AppliquerDeclaration(TRetourPaie& r) {
  const bool dsn = r.Flux == "DSN";
  const bool dnaDadsu = r.Flux == "dna" || r.Flux == "dadsu";
  // A DSN is found in the log by the internal number taken from its tags, the other flows by the
  // client reference of the file.
  const std::string numero = dsn ? r.NumeroInterne : r.Reference;
  TLigneCRTraitement ligne;
  ligne.Type = r.Type;
  ligne.Etat = r.Etat;
  ligne.Libelle = r.Libelle;
  ligne.NomFichier = dsn ? r.NumeroDeclaration : r.Reference;
  // The tags may not name the dossier or the recipient. The log row of the same number then fills
  // the empty ones only; a value read from the tags is kept.
  if (r.Cabinet.empty() || r.Dossier.empty() || r.Destinataire.empty()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_PAIE", "SELECT CAB_CODE, DOS_CODE, GET_IDENT_DEST FROM GEN_EDI_TDFC WHERE GET_NUM = " + SqlXML().Texte(numero));
    if (!q->Eof()) {
      if (r.Cabinet.empty()) r.Cabinet = q->FieldByName("CAB_CODE").AsString();
      if (r.Dossier.empty()) r.Dossier = q->FieldByName("DOS_CODE").AsString();
      if (r.Destinataire.empty()) r.Destinataire = q->FieldByName("GET_IDENT_DEST").AsString();
    }
  }
  if (!r.Cabinet.empty() && !r.Dossier.empty()) ligne.RaisonSociale = RaisonSocialeDossierCR(r.Cabinet, r.Dossier);
  ligne.Cabinet = r.Cabinet;
  ligne.Dossier = r.Dossier;
  ligne.Destinataire = r.Destinataire;
  AjouterLigneCRTraitement(ligne);

  // The update is narrowed to one dossier, recipient and declaration number for a DNA or DADS-U,
  // and to the test or real sending for a DSN. For the other flows the number alone decides, so
  // every row that carries it is updated.
  std::string filtre;
  if (dnaDadsu)
    filtre = " AND CAB_CODE = " + SqlXML().Texte(r.Cabinet) + " AND DOS_CODE = " + SqlXML().Texte(r.Dossier) +
             " AND GET_IDENT_DEST = " + SqlXML().Texte(r.Destinataire) + " AND GET_NUM_DECL = " +
             SqlXML().Texte(r.NumeroDeclaration);
  else if (dsn)
    filtre = " AND GET_TYPE_ENVOI = " + SqlXML().Texte(r.TypeEnvoi);
  const std::string motif = Trim(r.Motif + r.TextesListes);
  // An ACS and an ARS write their level and text to different columns, so neither overwrites the
  // other's. The reception date and time are shared: the last answer applied sets them.
  std::string valeurs = r.Type == "ACS" ? "GET_NIVEAU_ACS = " + SqlXML().Texte(r.Niveau) + ", GET_MOTIF_CR = " + SqlXML().Texte(motif)
                                        : "GET_NIVEAU_ACC = " + SqlXML().Texte(r.Niveau) + ", GET_MOTIF_ARS = " + SqlXML().Texte(motif);
  if (dsn && !r.Compagnon.empty()) {
    try {
      TLectureNE_DSN compte(r.Compagnon);
      if (compte.FTypeCRM != "crm nominatif") throw EKELException("AppliquerAccusesXMLPaie", "Type CRM invalide.", 0);
      TNoeudRetour noeud;
      noeud.FDatePublication = noeud.FDateProduction = r.Xml.DatePublicationCr;
      noeud.FIdOPS = "DGFIP";
      noeud.FNature = "94";
      noeud.FStatut = "OK";
      noeud.FUrl = r.Compagnon;
      // valeurs changes only in this last statement, once the report has been read and the node
      // written out, so a failure above leaves both columns out of the update.
      valeurs += ", GET_CRM_PAS = " + SqlXML().Texte(noeud.ToCsv()) + ", GET_TAUX_PAS_IMPORTE = " + SqlXML().Booleen(false);
    } catch (const std::exception&) {
      // A business report that cannot be used leaves the rates out; the return itself is still applied.
    }
  }
  // The reception is split: its whole part goes to the date column, its time as text to the hour
  // column.
  KELBdd::ExecuterSQL("DB_C_PAIE", Format("UPDATE GEN_EDI_TDFC SET GET_DATE_RECEPT_CR = %s, GET_HEURE_RECEPT_CR = %s, "
                                          "GET_TYPE_ENVOI = %s, %s WHERE GET_NUM = %s%s",
                                          SqlXML().LaDate(std::floor(r.Reception)),
                                          SqlXML().Texte(HeureFormateeEDI(r.Reception)), SqlXML().Texte(r.TypeEnvoi),
                                          valeurs, SqlXML().Texte(numero), filtre));
  // Done before the declaration's fields are emptied: the internal number would be gone when
  // Historiser needs a reference for the file name.
  if (Trim(r.Reference).empty()) r.Reference = r.NumeroInterne;

  // Only an ARS that does not reject the DADS-U can date its acceptance, and only if no log row of
  // the same declaration is rejected or still unanswered.
  if (r.Type == "ARS" && r.Flux == "dadsu" && r.Niveau != "T") {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_PAIE", "SELECT GET_DADS, GET_MILLESIME, GET_NIVEAU_ACC FROM GEN_EDI_TDFC WHERE GET_NUM = " +
                         SqlXML().Texte(numero) + " AND CAB_CODE = " + SqlXML().Texte(r.Cabinet) + " AND DOS_CODE = " +
                         SqlXML().Texte(r.Dossier) + " AND GET_NUM_DECL = " + SqlXML().Texte(r.NumeroDeclaration) +
                         " ORDER BY GET_CODE");
    int32_t annee = 0;
    std::string dads;
    bool premiere = true;
    for (; !q->Eof(); q->Next()) {
      // The first row in GET_CODE order gives the year and the DADS code for the whole
      // declaration.
      if (premiere) {
        annee = q->FieldByName("GET_MILLESIME").AsInteger();
        dads = q->FieldByName("GET_DADS").AsString();
        premiere = false;
      }
      const std::string acc = q->FieldByName("GET_NIVEAU_ACC").AsString();
      // A zero year means no update. As the year is set by the first row only, a later row cannot
      // bring it back: levels A, empty, A leave the date alone.
      if (acc == "T" || acc.empty()) annee = 0;
    }
    int32_t code = 0;
    // A DADS code that is not a number also ends here without an update. The IS NULL condition
    // keeps the date set by an earlier return.
    if (annee != 0 && TryStrToInt(Trim(dads), code))
      KELBdd::ExecuterSQL("DB_C_PAIE",
                          Format("UPDATE GENERATION_DADSU SET GD_DATE_ACCEPTER = %s WHERE GD_DADS_CODE = %d AND CAB_CODE = "
                                 "%s AND DOS_CODE = %s AND GD_MILLESIME = %d AND GD_DATE_ACCEPTER IS NULL",
                                 SqlXML().LaDate(std::floor(r.Reception)), code, SqlXML().Texte(r.Cabinet),
                                 SqlXML().Texte(r.Dossier), annee));
  }
}

// Goes through the tags in CODE order, which is the order of their insertion. The fields fill up
// until a FINdeclarations tag applies them and empties them; a declaration without that tag is not
// recorded, and a tag not named here is passed over.
void LireBalises(TRetourPaie& r) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT BALISE, CONTENU_BALISE FROM TMP_BALISE ORDER BY CODE");
  bool enListe = false, avecLabel = false;
  std::string liste;
  for (; !q->Eof(); q->Next()) {
    const std::string balise = q->FieldByName("BALISE").AsString();
    const std::string contenu = SansNulFinal(q->FieldByName("CONTENU_BALISE").AsString());
    // Inside these lists label and codeDestinataire have another meaning than in a declaration.
    // Until the closing tag everything is gathered in liste and kept from the branches below,
    // which would otherwise change the motive and the recipient.
    if (balise == "dsnAcceptees" || balise == "dsnAccepteesAno" || balise == "dsnRefusees") {
      enListe = true, avecLabel = false;
      liste.clear();
      continue;
    }
    if (enListe) {
      if (balise == "destinataire") liste += "\r\n\r\n" + contenu;
      else if (balise == "codeDestinataire") liste += " (" + contenu + ")";
      else if (balise == "label") liste += "\r\n" + contenu, avecLabel = true;
      else if (balise == "FINdsnAcceptees" || balise == "FINdsnAccepteesAno" || balise == "FINdsnRefusees") {
        enListe = false;
        // A list without a label is dropped. Otherwise recipient X, code 12 and label L give the
        // line "X (12)" followed by the line "L".
        if (avecLabel) r.TextesListes += liste;
      }
      continue;
    }
    if (balise == "refInterneClient") {
      // Trim reaches the ends only; a line break left inside the number would keep it from
      // matching GET_NUM_DECL.
      r.NumeroDeclaration = StringReplace(StringReplace(Trim(contenu), "\r", "", rfReplaceAll), "\n", "", rfReplaceAll);
    } else if (balise == "statut") {
      AppliquerStatut(r, contenu);
    } else if (balise == "numeroInterne" && r.Flux != "DSN") {
      // For a DNA or DADS-U this number also carries the firm and the dossier, which spares the
      // search in the log.
      r.NumeroInterne = contenu;
      if (r.Flux == "dna" || r.Flux == "dadsu") SeparerPremierElement(contenu, r.Cabinet, r.Dossier);
    } else if (balise == "libelle" && r.Flux == "DSN") {
      r.NumeroInterne = contenu;
    } else if (balise == "codeDestinataire") {
      r.Destinataire = StringReplace(contenu, "_", " ", rfReplaceAll);
    } else if (balise == "label") {
      r.Motif += "\r\n" + contenu;
    } else if (balise == "FINdeclarationsAcceptees" || balise == "FINdeclarationsAccepteesAno" ||
               balise == "FINdeclarationsRefusees") {
      AppliquerDeclaration(r);
      r.ViderDeclaration();
    }
  }
}

// Moves the applied file to the history folder of its flow under a name made of the minute, the
// reference, the kind and the flow. Reference REF of an ARS for a DSN, on 5 March 2024 at 14:07,
// gives "#202403051407-REF_ARS_DSN.CLU".
void Historiser(const TRetourPaie& r, const std::string& Repertoire) {
  int32_t a = 0, m = 0, j = 0, h = 0, n = 0, s = 0, ms = 0;
  const TDateTime maintenant = Now();
  DecodeDate(maintenant, a, m, j);
  DecodeTime(maintenant, h, n, s, ms);
  std::string nom = Format("#%.4d%.2d%.2d%.2d%.2d-", a, m, j, h, n) + (Trim(r.Reference).empty() ? r.NumeroInterne : r.Reference);
  if ((r.Flux == "ducs" || r.Flux == "edi-mutuelle") && !r.Destinataire.empty()) nom += "_" + r.Destinataire;
  nom += "_" + r.Type + "_" + r.Flux;
  const size_t point = nom.rfind('.');
  nom = (point == std::string::npos ? nom : nom.substr(0, point)) + ".CLU";
  // The flows ducs and edi-mutuelle share the DUCS folder.
  const char* sous = r.Flux == "dna" ? "DNA" : r.Flux == "dadsu" ? "DADSU" : r.Flux == "DSN" ? "DSN" : "DUCS";
  const fs::path dossier = fs::path(Repertoire) / "Historique" / sous;
  std::error_code ec;
  // Only the last level is created here: the Historique folder itself has to exist.
  if (!fs::is_directory(dossier, ec)) fs::create_directory(dossier, ec);
  const std::string cible = (dossier / nom).string();
  // A history file of the same name (a return of the same reference, kind and flow in the same minute) gives way
  // to this one, which would otherwise wait in the folder and be applied again at the next batch.
  fs::remove(cible, ec);
  KELLog::Ecrire("AppliquerAccusesXMLPaie", "Suppresion du fichier .CLU : \"" + cible + "\"");
  KELLog::Ecrire("AppliquerAccusesXMLPaie", "Renomme le fichier CR en .CLU : \"" + r.Fichier + "\"");
  KELLog::Ecrire("AppliquerAccusesXMLPaie", "Déplace le fichier .CLU dans le répertoire historique : \"" + r.Fichier + "\"");
  // The source is removed only after a successful copy, so a failed copy leaves the file in
  // Repertoire.
  if (fs::copy_file(r.Fichier, cible, fs::copy_options::none, ec) && !ec) fs::remove(r.Fichier, ec);
}

void TraiterRetour(TJDCImportV2& Lecteur, const std::string& Repertoire, const std::string& Nom) {
  TRetourPaie r;
  r.Fichier = (fs::path(Repertoire) / Nom).string();
  // The business report, if there is one, lies beside the XML file under the same name with the
  // extension .edi. AppliquerDeclaration uses it for a DSN only.
  const std::string compagnon = fs::path(r.Fichier).replace_extension(".edi").string();
  std::error_code ec;
  if (fs::is_regular_file(compagnon, ec)) r.Compagnon = compagnon;
  // Has to run before LireBalises, which reads the tags this call has put into TMP_BALISE.
  r.Xml = Lecteur.RetourneACS(r.Fichier);
  // A deposit status decides first, then an ACS date or status; a notice with none of these counts
  // as an ARS.
  r.Type = !r.Xml.rStatutADS.empty() ? "ADS" : (!r.Xml.rDateACS.empty() || !r.Xml.rStatutACS.empty()) ? "ACS" : "ARS";
  if (r.Type == "ADS") {
    fs::remove(r.Fichier, ec);
    return;
  }
  r.Flux = r.Xml.rFlux;
  if (r.Flux != "ducs" && r.Flux != "edi-mutuelle" && r.Flux != "dna" && r.Flux != "dadsu" && r.Flux != "DSN") return;
  r.Reference = r.Xml.rReferenceClient;
  r.TypeEnvoi = Trim(r.Xml.rFluxTest) == "true" ? "T" : "R";
  const std::string& d = r.Xml.rDateACS;
  if (!Trim(d.substr(0, 10)).empty()) {
    // The date is read by position, as in 2024-03-05T14:07:09, whatever the separators. A part
    // beyond the end of the text counts as 0, so a date alone gives midnight.
    auto entier = [&](size_t Debut, size_t Longueur) { return d.size() > Debut ? StrToInt(d.substr(Debut, Longueur)) : 0; };
    r.Reception = EncodeDate(entier(0, 4), entier(5, 2), entier(8, 2)) + EncodeTime(entier(11, 2), entier(14, 2), entier(17, 2), 0);
  } else {
    r.Reception = Now();
  }
  r.ViderDeclaration();
  LireBalises(r);
  Historiser(r, Repertoire);
}

// The level of a status of the portal: "00" accepted, "01" and "02" rejected, "03" with anomalies; another
// status is kept as it came.
std::string NiveauStatut(const std::string& Statut) {
  if (Statut == "00") return "A";
  if (Statut == "01" || Statut == "02") return "T";
  if (Statut == "03") return "P";
  return Statut;
}

}  // namespace

void TraiterACSArchivage(const std::string& Repertoire, const TStringList& Liste) {
  TJDCImport lecteur;
  for (const std::string& nom : Liste) {
    const std::string chemin = (fs::path(Repertoire) / nom).string();
    const TRetourXML r = lecteur.RetourneACS(chemin);
    const std::string& ref = r.rReferenceClient;
    // The client reference holds the generation time: "2024-03-05-14-07-09" becomes "2024/03/05
    // 14:07:09". The result is compared for equality with ARCH_DATE_GEN, so it has to give back
    // the very time that was stored.
    const TDateTime generation =
        StrToDateTime(StringReplace(ref.substr(0, 10), "-", "/", rfReplaceAll) + " " +
                      StringReplace(ref.size() > 11 ? ref.substr(11, 8) : std::string(), "-", ":", rfReplaceAll));
    // The subject is read by position: its second character is the firm, and what follows up to
    // the first dash is the dossier. "X1ABC - text" gives firm "1" and dossier "ABC".
    const std::string cabinet = r.rSujet.size() > 1 ? r.rSujet.substr(1, 1) : std::string();
    std::string dossier = r.rSujet.size() > 2 ? r.rSujet.substr(2) : std::string();
    dossier = Trim(dossier.substr(0, dossier.find('-')));
    const std::string niveau = NiveauStatut(r.rStatut);
    std::string texte = "Num ADS : " + r.rNumeroADS + "\r\nRéférence client : " + r.rReferenceClient + "\r\nSujet : " +
                        r.rSujet + "\r\nDate ACS : " + r.rDateACS + "\r\n";
    // Acceptance is told here by the absence of errors, not by the status, which only chooses the
    // heading of the list.
    if (Trim(r.rErreurs).empty()) texte += "Accepté !";
    else texte += (niveau == "P" ? "Anomalie(s) : " : "Erreur(s) : ") + std::string("\r\n") + r.rErreurs;
    // The ARS columns are written as accepted too, whatever the level of the ACS.
    KELBdd::ExecuterSQL("DB_C_COMPTA",
                        Format("UPDATE ARCHIVAGE_ADN_COMPTA SET ARCH_ACS = %s, ARCH_ADSNUM = %s, ARCH_ACSMEMO = %s, "
                               "ARCH_ARS = %s, ARCH_ARSMEMO = %s WHERE CAB_CODE = %s AND DOS_CODE = %s AND "
                               "ARCH_DATE_GEN = %s",
                               SqlXML().Texte(niveau), SqlXML().Texte(r.rNumeroADS), SqlXML().Texte(texte),
                               SqlXML().Texte("A"), SqlXML().Texte("Accepté !"), SqlXML().Texte(cabinet),
                               SqlXML().Texte(dossier), SqlXML().DateHeure(generation)));
    std::error_code ec;
    // The file goes only once its update has run, so one that stopped the batch is still there.
    fs::remove(chemin, ec);
  }
}

void CreerTableTMP_BALISE() {
  TKELDataBase& base = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::DetruireTableTemp(base, "TMP_BALISE");
  // The counter numbers the tags as they are inserted; LireBalises relies on it for their order.
  KELBdd::ExecuterSQL(base, "CREATE TABLE TMP_BALISE (CODE COUNTER, BALISE TEXT(120), CONTENU_BALISE MEMO)");
  DataModuleBDDCommun().RafraichirDBTemp();
}

int32_t AppliquerAccusesXMLPaie(const std::string& Repertoire, const TStringList& Liste, const TProgressionCR& Attente,
                                bool Silencieux, const TAffichageCR& Affichage) {
  if (Liste.empty()) {
    AfficherMessage("Il n'y a aucun fichier sélectionné !", mtWarning, mbOKSeul);
    return 0;
  }
  // The outcome table has to exist before the loop, since a failed file also writes its row there.
  CreerTableTMP_CR_TRAITEMENT();
  TJDCImportV2 lecteur;
  // Drops the tag table on every way out of the function, exceptions included. Nothing may leave a
  // destructor, hence the catch.
  struct TFin {
    ~TFin() {
      try {
        KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), "TMP_BALISE");
      } catch (const std::exception&) {
        // The table goes with the temporary base anyway.
      }
    }
  } fin;
  for (size_t i = 0; i < Liste.size(); ++i) {
    const std::string& nom = Liste[i];
    try {
      CreerTableTMP_BALISE();
      if (fs::path(nom).extension().string() != ".xml") continue;
      // The position counts from 1 over the whole list, so a skipped file leaves a gap in the
      // progress.
      if (Attente) Attente(static_cast<int32_t>(i + 1));
      TraiterRetour(lecteur, Repertoire, nom);
    } catch (const std::exception& e) {
      TLigneCRTraitement ligne;
      ligne.NomFichier = nom;
      ligne.Etat = "E";
      ligne.Libelle = e.what();
      AjouterLigneCRTraitement(ligne);
    }
  }
  // Each file's tag table refreshed the temporary base, which forgot the outcome table's layout: the outcome
  // window opens on it.
  DeclarerTableTMP_CR_TRAITEMENT();
  return AfficherResultatCR(Silencieux, Affichage);
}

}  // namespace kel
