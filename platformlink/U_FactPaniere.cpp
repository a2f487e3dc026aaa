/*
 * Links basket documents to the invoice recognition module. Construction opens the module and
 * sends it the keywords, VAT rates and suppliers found in the databases; if it cannot be opened,
 * FModeKELFact stays false and most methods return at once. Choosing a document number fetches its
 * Factur-X flag and, if needed, its PDF. RecupererInfosDLL then copies the module's reading, from
 * the embedded XML or from the recognition result, into the position fields. Corrections made by
 * the user go to the module first and are read back through that same method. FTableTiers holds
 * the third parties in memory for the lookups and for saving learned zones.
 */
#include "platformlink/U_FactPaniere.h"

#include <filesystem>
#include <fstream>
#include <cmath>
#include <map>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/Utf8.h"
#include "foundation/PagesCode.h"
#include "dossier/DataModuleBDDCommun.h"
#include "entries/engine/EcritureTypes.h"
#include "vat/common/OutilsTVA.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"

namespace kel {

namespace fs = std::filesystem;
namespace KQ = KELQuibClientCOM;

// Under the user's own temporary folder: the shared temporary folder would let another user of the machine
// read the documents' descriptions or put a description of their own in place of the module's.
std::string RepertoireROXA() { return KELChemin::GetCheminTempUtilisateur() + "/PRAXOVA/ROXA"; }

// The error_code form makes a missing folder or file a plain false instead of an exception.
bool FichierResultatROXAExiste() {
  std::error_code ec;
  return fs::is_regular_file(RepertoireROXA() + "/ROXA.MIR", ec);
}

// Returns the path of the written XML, or an empty string when the PDF is unreadable, has no such
// attachment or the write fails. An earlier factur-x.xml in Repertoire is overwritten.
std::string ExtraireFacturX(const std::string& CheminPDF, const std::string& Repertoire) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(CheminPDF.c_str());
    QPDFEmbeddedFileDocumentHelper pieces(pdf);
    for (const auto& [nom, fichier] : pieces.getEmbeddedFiles()) {
      // The name can sit in the PDF's attachment table or in the file specification, so a match on
      // either is enough.
      if (nom != "factur-x.xml" && fichier->getFilename() != "factur-x.xml") continue;
      const std::shared_ptr<Buffer> donnees = fichier->getEmbeddedFileStream().getStreamData(qpdf_dl_all);
      const std::string chemin = Repertoire + "/factur-x.xml";
      std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
      f.write(reinterpret_cast<const char*>(donnees->getBuffer()), static_cast<std::streamsize>(donnees->getSize()));
      f.close();
      std::error_code ec;
      // The stream is tested after close, because buffered data may fail to reach the disk only at
      // that moment.
      return f && fs::is_regular_file(chemin, ec) ? chemin : std::string();
    }
  } catch (const std::exception&) {
  }
  return std::string();
}

TFactPaniere::TFactPaniere() {
  // The link must exist before FModeKELFact is computed, and the flag must be set before
  // EnvoyerDonneesMetiers, whose loaders do nothing while it is false.
  FLiaisonRoxa = CreerDialogueQuibClient<TLiaisonROXA>(true);
  FModeKELFact = FLiaisonRoxa != nullptr;
  if (FModeKELFact) EnvoyerDonneesMetiers();
  Initialisation();
  FFacturX = false;
  FModeSW = false;
}

// Removes the temporary files this object may leave behind: the extracted PDF and the XML taken
// from it. With error_code, a file that is already gone raises nothing.
TFactPaniere::~TFactPaniere() {
  std::error_code ec;
  if (!FCheminPDF.empty()) fs::remove(FCheminPDF, ec);
  fs::remove(KELChemin::GetCheminTempUtilisateur() + "/factur-x.xml", ec);
}

// Resets the state for a new document. The module link and the third parties already sent are
// kept, so the mode is derived again from the link.
void TFactPaniere::Initialisation() {
  TElementFacture::Initialisation();
  FCheminPDF.clear();
  FTypeDoc = 1;
  FFamille = 1;
  FModeKELFact = FLiaisonRoxa != nullptr;
}

// A document can be read automatically either from a recognition result on disk or from its
// embedded XML.
bool TFactPaniere::LADDocument() { return FichierResultatROXAExiste() || FFacturX; }

void TFactPaniere::ENumDoc(int32_t Value) {
  // Setting the same number again does not contact the platform or extract the PDF a second time.
  if (Value == FNumDoc) return;
  FNumDoc = Value;
  LireInfosPaniere();
}

void TFactPaniere::LireInfosPaniere() {
  std::unique_ptr<TIVarkoQuib> lien = CreerDialogueQuibClient<TIVarkoQuib>(true);
  if (!lien || !lien->Connecter()) return;
  lien->DefinirCodeDossier(IdentifiantDossierGED(), "");
  std::shared_ptr<KQ::KELInfoDociVarko> info = lien->RecupererInfoDocument(FNumDoc);
  // No information for the document counts as not being Factur-X.
  FFacturX = info && info->facturX;
  // In this mode just the flag is refreshed; the PDF path and its file are left alone.
  if (FModeSW) return;
  std::error_code ec;
  // The previous document's PDF is deleted before its path is replaced, since nothing else would
  // remember where it was.
  if (!FCheminPDF.empty() && fs::exists(FCheminPDF, ec)) fs::remove(FCheminPDF, ec);
  FCheminPDF = FFacturX ? lien->ExtraireDocument(FNumDoc) : std::string();
}

void TFactPaniere::EnvoyerDonneesMetiers() {
  // Emptying the loaded type makes the ChargerTiers call below query the databases even if
  // suppliers were already loaded.
  FTypeTiers.clear();
  FModeChargement = false;
  FTableTiers.clear();
  ChargerMots();
  ChargerTaux();
  ChargerTiers('F', false);
  FNumPageEnCours = 1;
}

// Sends the keywords that help the module recognise each kind of field. RO_TYPE selects the list a
// word joins; a row of another type is ignored.
void TFactPaniere::ChargerMots() {
  if (!FModeKELFact) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT * FROM ROXA");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string type = q->FieldByName("RO_TYPE").AsString();
    const std::string mot = q->FieldByName("RO_VALEUR").AsString();
    if (type == "AVOIR") FLiaisonRoxa->AjouterRecoAvoir(mot);
    else if (type == "DATE") FLiaisonRoxa->AjouterRecoDate(mot);
    else if (type == "PIECE") FLiaisonRoxa->AjouterRecoPiece(mot);
    else if (type == "HT") FLiaisonRoxa->AjouterRecoHT(mot);
    else if (type == "TTC") FLiaisonRoxa->AjouterRecoTTC(mot);
    else if (type == "TVA") FLiaisonRoxa->AjouterRecoTVA(mot);
    else if (type == "SEPFACT") FLiaisonRoxa->AjouterSeparateurFact(mot);
  }
}

void TFactPaniere::ChargerTaux() {
  // Rates travel as whole hundredths of a percent, so 5.5 % is 550. FTauxEnvoyes remembers what
  // was sent, so that the dossier's own rates add no duplicates.
  if (!FModeKELFact) return;
  // Rates in hundredths of a percent.
  for (int64_t taux : {550, 1000, 2000, 210, 700, 0}) {
    FLiaisonRoxa->AjouterTauxTVA(std::to_string(taux));
    FTauxEnvoyes.insert(taux);
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_DATE_VALIDITE, TVA_TAUX FROM TVA");
  // With one row or none in the table, the fixed rates above are all that is sent.
  if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT TVA_DATE_VALIDITE, TVA_TAUX FROM TVA") <= 1) return;
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string valeur = q->FieldByName("TVA_TAUX").AsString();
    if (valeur.empty()) continue;
    // The try sits inside the loop so that one unreadable rate is logged and the following rows
    // are still handled.
    try {
      // Dropping the decimal separator turns a two-decimal text into hundredths: "8,50" becomes
      // "850", then "0850" once padded to four characters.
      std::string texte = StringReplace(KELFormater::Chaine(valeur, ktcMonnetaire), std::string(1, FormatSettings().DecimalSeparator), "",
                                        rfReplaceAll);
      while (texte.size() < 4) texte = "0" + texte;
      int64_t taux = 0;
      // Duplicates are judged on the number, not the text: "0550" gives 550, which is already in
      // the set, so it is not sent again.
      if (TryStrToInt64(texte, taux) && FTauxEnvoyes.insert(taux).second) FLiaisonRoxa->AjouterTauxTVA(texte);
    } catch (const std::exception&) {
      KELLog::Ecrire("TFactPaniere.ChargerTaux",
                     "Erreur lors de l'envoi du taux tva à la DLL ROXA dans la fonction ChargerTaux()");
    }
  }
}

namespace {

std::string TexteSQLPaniere(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// The model of each supplier's next piece number: from its latest entry, the invoice number, else the piece.
std::map<std::string, std::string> ModelesPieceFournisseurs() {
  std::map<std::string, std::string> modeles;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_PIECE AS DER_PIECE, "
             "LIGNE_ECRITURE.LE_FACTURE AS DER_FACT FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON "
             "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE "
             "LIGNE_ECRITURE.CPT_CODE LIKE \"F*\" AND JOURNAL.JNL_NATURE = %d GROUP BY LIGNE_ECRITURE.CPT_CODE, "
             "LIGNE_ECRITURE.LE_PIECE, LIGNE_ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_FACTURE ORDER BY "
             "LIGNE_ECRITURE.ECR_CODE DESC",
             1));
  // Rows come with the highest entry code first, so the first row met for an account is its latest
  // and later ones are skipped. If entry 90 has no invoice number but piece "A12", the model is
  // "A12", even if entry 80 has an invoice number.
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    if (modeles.count(compte)) continue;
    const std::string facture = q->FieldByName("DER_FACT").AsString();
    modeles[compte] = facture.empty() ? q->FieldByName("DER_PIECE").AsString() : facture;
  }
  return modeles;
}

// Customers share one model, unlike suppliers: the last piece of the journal whose entry code is
// highest. It is empty when no entry matches.
std::string ModelePieceClients() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT JNL_DER_PIECE, MAX(ECR_CODE) AS DER_ECR FROM ECRITURE INNER JOIN JOURNAL ON "
                            "JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE JNL_NATURE = %d GROUP BY JNL_DER_PIECE ORDER "
                            "BY MAX(ECR_CODE) DESC",
                            2));
  return q->Eof() ? std::string() : q->FieldByName("JNL_DER_PIECE").AsString();
}

// The learned zone of a row, when it has one.
void AjouterZoneTiers(KQ::Tiers& T, const TLigneTiersPaniere& L) {
  // The left join yields a row even for a third party without a learned zone; its type is then
  // empty.
  if (L.RECO_TYPE.empty()) return;
  if (L.RECO_TYPE == "HT") {
    // The module takes left, top, right, bottom, whereas the table's columns are read as left,
    // right, top, bottom. Keep the two orders apart when editing.
    T.ajouteRecoHT(L.RECO_TAUX, L.RECO_LEFT, L.RECO_TOP, L.RECO_RIGHT, L.RECO_BOTTOM);
  } else if (L.RECO_TYPE == "TVA") {
    T.ajouteRecoTVA(L.RECO_TAUX, L.RECO_LEFT, L.RECO_TOP, L.RECO_RIGHT, L.RECO_BOTTOM);
    // A VAT zone also declares its rate on the third party, in the same hundredths as ChargerTaux.
    T.ajouteTauxTVA("0", "0", L.RECO_TAUX);
  } else if (L.RECO_TYPE == "TTC") {
    T.ajouteRecoTTC(L.RECO_LEFT, L.RECO_TOP, L.RECO_RIGHT, L.RECO_BOTTOM);
  } else if (L.RECO_TYPE == "PIECE") {
    T.ajouteRecoPiece(L.RECO_LEFT, L.RECO_TOP, L.RECO_RIGHT, L.RECO_BOTTOM);
  } else if (L.RECO_TYPE == "DATE") {
    T.ajouteRecoDate(L.RECO_LEFT, L.RECO_TOP, L.RECO_RIGHT, L.RECO_BOTTOM);
  }
}

}  // namespace

// Loads the third parties whose account starts with C_F and hands them to the module, replacing
// those it had. FTableTiers receives one row per learned zone, so a third party with three zones
// fills three rows.
void TFactPaniere::ChargerTiers(char C_F, bool Forcer) {
  if (!FModeKELFact) return;
  const std::string type(1, C_F);
  // The type already loaded is not read again unless Forcer is set, which is needed after the
  // tables have changed.
  if (type == FTypeTiers && !Forcer) return;
  FTypeTiers = type;
  std::map<std::string, std::string> modeles;
  std::string modeleClients;
  if (C_F != 'C') modeles = ModelesPieceFournisseurs();
  else modeleClients = ModelePieceClients();
  // The module's list and FTableTiers are emptied together, so the lookups below match what the
  // module knows.
  FLiaisonRoxa->RazTiers();
  FTableTiers.clear();
  // The dossier's own SIREN is excluded by the query: the dossier must not be proposed as its own
  // supplier or customer.
  const std::string sirenDossier = DataModuleBDDCommun().EnregDossier().DOS_SIREN;
  for (const char* alias : {"DB_C_COMPTA", "DB_D_COMPTA"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        alias, "SELECT CPT_CODE, TIERS.TIER_CODE, TIER_RS, TIER_SIREN, TIER_TEL, TIER_ZONE_OCR, TIER_ADR_EMAIL, "
               "TIER_CEE, RECO_TYPE, RECO_TAUX, RECO_LEFT, RECO_RIGHT, RECO_TOP, RECO_BOTTOM, RECO_TIERS.TIER_CODE AS RECO_TIER_CODE "
               "FROM TIERS LEFT JOIN RECO_TIERS ON TIERS.TIER_CODE = RECO_TIERS.TIER_CODE WHERE MID(CPT_CODE, 1, 1) = " +
                   TexteSQLPaniere(type) + " AND TIER_SIREN <> " + TexteSQLPaniere(sirenDossier));
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneTiersPaniere l;
      // The data layer refuses two columns of one name: the learned zone's TIER_CODE is renamed.
      auto texte = [&q](int i) { return q->Fields()[i]->AsString(); };
      // Zone columns are null for a third party without a zone; they are read as 0.
      auto reel = [&q](int i) { return q->Fields()[i]->IsNull() ? 0.0 : q->Fields()[i]->AsFloat(); };
      l.CPT_CODE = texte(0);
      l.TIER_CODE = q->Fields()[1]->AsInteger();
      l.TIER_RS = texte(2);
      l.TIER_SIREN = texte(3);
      l.TIER_TEL = texte(4);
      l.TIER_ZONE_OCR = texte(5);
      l.TIER_ADR_EMAIL = texte(6);
      l.TIER_CEE = texte(7);
      l.RECO_TYPE = texte(8);
      // The stored percentage becomes hundredths, 5.5 giving 550, the unit used for the rates sent
      // to the module.
      l.RECO_TAUX = static_cast<int32_t>(KELFormater::Arrondi(reel(9) * 100));
      l.RECO_LEFT = reel(10);
      l.RECO_RIGHT = reel(11);
      l.RECO_TOP = reel(12);
      l.RECO_BOTTOM = reel(13);
      // Remembers which database the row came from, so that EnregInfosTiers writes the learned
      // zones back to the same one.
      l.TIER_BASE = alias;
      FTableTiers.push_back(std::move(l));
    }
  }
  std::shared_ptr<KQ::Tiers> tiers;
  std::string precedent;
  // Hands the finished third party to the module. It does nothing while there is none, as on the
  // first row. A refusal is logged and loading goes on.
  auto remettre = [&]() {
    if (tiers && !FLiaisonRoxa->AjouterTiers(tiers))
      KELLog::Ecrire("TFactPaniere.ChargerTiers",
                     Format("Le tiers %s n'a pas pu être ajouté dans la DLL ROXA ! function ChargerTiers()", precedent) +
                         FLiaisonRoxa->MessageErreur());
  };
  for (size_t i = 0; i < FTableTiers.size(); ++i) {
    const TLigneTiersPaniere& l = FTableTiers[i];
    // A change of account closes one third party and opens the next. Rows F01 with a TTC zone, F01
    // with a DATE zone, then F02 give two third parties, the first with two zones.
    if (i == 0 || l.CPT_CODE != precedent) {
      // This must run before precedent changes, because the error message names the third party
      // being closed.
      remettre();
      // Without this reset, a failed creation below would leave the former third party in place
      // and the new account's zones would be added to it.
      tiers.reset();
      precedent = l.CPT_CODE;
      auto lien = CreerDialogueQuibClient<TTiersPaniere>(true);
      if (!lien || !lien->Tiers()) continue;
      // The shared pointer keeps the third party alive after the link that created it goes out of
      // scope.
      tiers = lien->Tiers();
      tiers->Compte = l.CPT_CODE;
      tiers->Nom = l.TIER_RS;
      tiers->Siren = l.TIER_SIREN;
      tiers->Telephone = l.TIER_TEL;
      tiers->ChampLibre = l.TIER_ZONE_OCR;
      tiers->Email = l.TIER_ADR_EMAIL;
      tiers->Intracom = l.TIER_CEE;
      const std::string modele = C_F == 'C' ? modeleClients : (modeles.count(l.CPT_CODE) ? modeles[l.CPT_CODE] : "");
      if (!modele.empty()) {
        auto intelligence = std::make_shared<KQ::KELIntelligenceTiers>();
        intelligence->ModeleNumeroPiece = modele;
        tiers->configureIntelligence(intelligence);
      }
    }
    if (tiers) AjouterZoneTiers(*tiers, l);
  }
  // The loop hands over a third party when the next one starts, so the last one has to be sent
  // here.
  remettre();
}

bool TFactPaniere::TiersExiste(const std::string& NomTiers) const {
  // Without the module no table is loaded to check against, so every name is accepted.
  if (!FModeKELFact) return true;
  for (const TLigneTiersPaniere& l : FTableTiers)
    if (l.CPT_CODE == NomTiers) return true;
  return false;
}

std::string TFactPaniere::TiersSelonSiren() {
  // The empty test matters: otherwise an invoice without a SIREN would match the first third party
  // that has none.
  if (!FModeKELFact || FSiren.Text.empty()) return std::string();
  for (const TLigneTiersPaniere& l : FTableTiers)
    if (l.TIER_SIREN == FSiren.Text) return l.CPT_CODE;
  return std::string();
}

std::string TFactPaniere::TiersSelonIntracom() {
  // Same guard as for the SIREN: an empty number must not match a third party stored without one.
  if (!FModeKELFact || FIntracom.Text.empty()) return std::string();
  for (const TLigneTiersPaniere& l : FTableTiers)
    if (l.TIER_CEE == FIntracom.Text) return l.CPT_CODE;
  return std::string();
}

// Saves the zones the module learned for the current account, in the database that account was
// read from. Factur-X documents are skipped, as their data is read from XML.
void TFactPaniere::EnregInfosTiers() {
  if (!FModeKELFact || FFacturX) return;
  std::shared_ptr<KQ::KELApprentissageTiers> appris;
  try {
    appris = FLiaisonRoxa->RecupererInfosTiers();
  } catch (const std::exception&) {
    KELLog::Ecrire("TFactPaniere.EnregInfosTiers", "Erreur récupération des informations sur le tiers !");
  }
  const TLigneTiersPaniere* ligne = nullptr;
  for (const TLigneTiersPaniere& l : FTableTiers)
    if (l.CPT_CODE == FNomCompte.Text) {
      ligne = &l;
      break;
    }
  if (ligne == nullptr) {
    KELLog::Ecrire("TFactPaniere.EnregInfosTiers", "Impossible d'enregistrer les informations sur le Tiers !");
    return;
  }
  // The old zones go first, so that the new ones replace them instead of piling up.
  KELBdd::ExecuterSQL(ligne->TIER_BASE, Format("DELETE FROM RECO_TIERS WHERE TIER_CODE = %d", ligne->TIER_CODE));
  if (!appris) return;
  auto coordonnee = [](int32_t v) { return KELValSQL::Monnaie(Currency::DepuisEntier(v)); };
  const std::pair<const char*, std::shared_ptr<KQ::KELPosition>> zones[] = {
      {"DATE", appris->Date}, {"PIECE", appris->Piece}, {"TTC", appris->TTC}};
  for (const auto& [type, z] : zones) {
    // A zone the module did not learn is null and gets no row.
    if (!z) continue;
    KELBdd::ExecuterSQL(ligne->TIER_BASE,
                        Format("INSERT INTO RECO_TIERS(RECO_TYPE, RECO_TAUX, RECO_LEFT, RECO_RIGHT, RECO_TOP, RECO_BOTTOM, "
                               "TIER_CODE) VALUES (%s, 0, %s, %s, %s, %s, %d)",
                               TexteSQLPaniere(type), coordonnee(z->left), coordonnee(z->right), coordonnee(z->top),
                               coordonnee(z->bottom), ligne->TIER_CODE));
  }
}

// Returns the name and value pairs in file order, names trimmed and in capitals. A missing file
// gives an empty list.
std::vector<std::pair<std::string, std::string>> ValeursFichierINFO() {
  std::vector<std::pair<std::string, std::string>> valeurs;
  std::ifstream f(RepertoireROXA() + "/INFO.INI", std::ios::binary);
  std::string ligne;
  while (std::getline(f, ligne)) {
    ligne = pagescode::DepuisANSI(ligne);
    // The file is opened in binary, so the carriage return of a Windows line end is still there
    // and would otherwise end up in the value.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    // The first equals sign separates, so "Commentaire=a=b" gives "a=b". Lines without one, such
    // as section headers, are skipped.
    const size_t egal = ligne.find('=');
    if (egal == std::string::npos) continue;
    valeurs.emplace_back(UpperCase(Trim(ligne.substr(0, egal))), ligne.substr(egal + 1));
  }
  return valeurs;
}

void TFactPaniere::LireFichierINFO() {
  std::string typeDoc;
  for (const auto& [nom, valeur] : ValeursFichierINFO()) {
    if (nom == "COMMENTAIRE") FCommentaireDoc = Trim(valeur);
    else if (nom == "NOM FICHIER") FNomDoc = valeur;
    else if (nom == "TYPE_DOC") typeDoc = Trim(valeur);
  }
  // Any type other than "HA", including a missing one, gives 2.
  FTypeDoc = typeDoc == "HA" ? 1 : 2;
}

void TFactPaniere::CreerFichierMOTS() {
  if (!FModeKELFact) return;
  KELLog::Ecrire("TFactPaniere.CreerFichierMOTS", "Début création MOTS.INI");
  try {
    std::string t = "[MOTS]\r\n1=DATE\r\n2=TTC\r\n3=COMPTE\r\n4=NOFACT\r\n";
    const int n = FNbHorsTaxe;
    // Numbering continues after the four fixed names, amounts before taxes first and VAT next:
    // with two lines, 5=HT1, 6=HT2, 7=TVA1, 8=TVA2.
    for (int i = 1; i <= n; ++i) t += Format("%d=HT%d\r\n", 4 + i, i);
    for (int i = 1; i <= n; ++i) t += Format("%d=TVA%d\r\n", 4 + n + i, i);
    auto section = [&t](const std::string& nom, const std::string& valeur, int32_t l, int32_t h, int32_t r, int32_t b,
                        int32_t p) {
      t += "[" + nom + "]\r\nValeur=" + valeur + Format("\r\nxDeb=%d\r\nyDeb=%d\r\nxFin=%d\r\nyFin=%d\r\nPage=%d\r\n", l, h, r, b, p);
    };
    auto position = [&section](const std::string& nom, const TKELPosition& x) {
      section(nom, x.Text, x.Left, x.Top, x.Right, x.Bottom, x.Page);
    };
    auto montant = [&section](const std::string& nom, const TKELPositionMontant& x) {
      section(nom, CurrToStr(x.Montant), x.Left, x.Top, x.Right, x.Bottom, x.Page);
    };
    position("DATE", FDate);
    montant("TTC", FMontantTTC);
    position("COMPTE", FNomCompte);
    position("NOFACT", FPiece);
    // The amount arrays have four places, hence the second bound.
    for (int i = 1; i <= n && i <= 4; ++i) montant("HT" + std::to_string(i), FMontantHT[i - 1]);
    for (int i = 1; i <= n && i <= 4; ++i) montant("TVA" + std::to_string(i), FMontantTVA[i - 1]);
    // Opening a file for writing does not create its folder, so this must come first.
    fs::create_directories(RepertoireROXA());
    std::ofstream f(RepertoireROXA() + "/MOTS.INI", std::ios::binary | std::ios::trunc);
    const std::string ansi = pagescode::VersANSI(t);
    f.write(ansi.data(), static_cast<std::streamsize>(ansi.size()));
    if (!f) throw EInOutError("Impossible d'écrire MOTS.INI");
  } catch (const std::exception& e) {
    KELLog::Ecrire("TFactPaniere.CreerFichierMOTS",
                   Format("Erreur lors de la création MOTS.INI, message : %s", std::string(e.what())));
  }
  KELLog::Ecrire("TFactPaniere.CreerFichierMOTS", "Fin création MOTS.INI");
}

// Depends on LireInfosPaniere having extracted the PDF. Returns false if the PDF or its XML is
// missing, or if reading it fails.
bool TFactPaniere::AnalyserFacturX() {
  if (!FModeKELFact) return false;
  try {
    std::error_code ec;
    if (FCheminPDF.empty() || !fs::exists(FCheminPDF, ec)) return false;
    const std::string xml = RecupererFacturX();
    if (xml.empty() || !fs::exists(xml, ec)) return false;
    return FLiaisonRoxa->AnalyserFactureXML(xml, FTypeDoc);
  } catch (const std::exception&) {
    KELLog::Ecrire("TFactPaniere.AnalyserFacturX", "Erreur lors de la lecture du XML FacturX");
    return false;
  }
}

namespace {

// A text of the module as the Windows code page keeps it.
std::string TexteANSIPaniere(const std::string& Texte) { return pagescode::DepuisANSI(pagescode::VersANSI(Texte)); }

// Texte occurs within Dans (an empty text never does).
bool ContenuDansPaniere(const std::string& Texte, const std::string& Dans) {
  // Searching for an empty string succeeds at position 0, so it has to be ruled out explicitly.
  return !Texte.empty() && Dans.find(Texte) != std::string::npos;
}

}  // namespace

// Reads the invoice into this object. Text fields are filled just while empty, which keeps earlier
// values and user input, whereas the amounts are replaced by the new reading. Returns false
// without the module or when it yields no invoice.
bool TFactPaniere::RecupererInfosDLL(bool AnalyserDocument, std::shared_ptr<KQ::KELFacture> Lecture) {
  if (!FModeKELFact) return false;
  LireInfosPaniere();
  if (AnalyserDocument) {
    if (FFacturX) AnalyserFacturX();
    else FLiaisonRoxa->AnalyserROXA(RepertoireROXA() + "/ROXA.MIR");
  }
  std::shared_ptr<KQ::KELFacture> f = Lecture;
  // A reading supplied by the caller takes precedence; otherwise the source must match the
  // analysis chosen above.
  if (!f) f = FFacturX ? FLiaisonRoxa->RecupererInfosFactureXML() : FLiaisonRoxa->RecupererInfosFacture();
  if (!f) {
    KELLog::Ecrire("TFactPaniere.RecupererInfosDLL", FLiaisonRoxa->MessageErreur());
    return false;
  }
  // An invoice read from XML is taken as balanced, whatever the module reports.
  FEcrEquilibre = FFacturX || f->equilibre;
  FAvoir = f->avoir;
  if (FFacturX) {
    FDateEcheance = TLiaisonROXABase::RecupererDateEcheance(*f);
    FTypeFacture = TLiaisonROXABase::RecupererTypeFacture(*f);
  } else {
    FDateEcheance = 0;
    FTypeFacture = -1;
  }
  const int32_t page = FNumPageEnCours;
  // Copies a zone and stamps it with the current page. The text is passed separately because some
  // fields shorten or replace it.
  auto copier = [page](TKELPosition& Cible, const KQ::KELPosition& Lue, const std::string& Texte) {
    Cible.Text = TexteANSIPaniere(Texte);
    Cible.Left = Lue.left;
    Cible.Right = Lue.right;
    Cible.Top = Lue.top;
    Cible.Bottom = Lue.bottom;
    Cible.Page = page;
  };
  if (FNomCompte.Text.empty() && f->NomCompte)
    copier(FNomCompte, *f->NomCompte, utf8::Debut(UpperCase(f->NomCompte->text), 13));
  // "0" stands for no date, so it counts as empty here and is written back when nothing was read.
  if (FDate.Text == "0" || FDate.Text.empty()) {
    if (f->Date) copier(FDate, *f->Date, f->Date->text.empty() ? "0" : f->Date->text);
    else FDate.Text = "0";
  }
  if (FPiece.Text.empty() && f->Piece) copier(FPiece, *f->Piece, f->Piece->text);
  const TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
  if (FSiren.Text.empty()) {
    try {
      const std::string sirenDossier = Trim(dossier.DOS_SIREN);
      // The dossier's own number may be printed on the invoice too, so texts found within it are
      // passed over and the first remaining one is kept.
      for (const KQ::KELPosition& p : f->Sirens)
        if (!ContenuDansPaniere(p.text, sirenDossier)) {
          copier(FSiren, p, utf8::Debut(p.text, 9));
          break;
        }
    } catch (const std::exception&) {
      FSiren = TKELPosition();
    }
  }
  if (FIntracom.Text.empty()) {
    try {
      if (!f->TVAIntracomms.empty()) copier(FIntracom, f->TVAIntracomms.front(), f->TVAIntracomms.front().text);
    } catch (const std::exception&) {
      KELLog::Ecrire("TFactPaniere.RecupererInfosDLL",
                     "Roxa : Erreur lors de la récupération des informations intracommunautaire de la facture");
    }
  }
  if (FTelephone.Text.empty()) {
    // Spaces are taken out of the dossier's number before it is compared with the numbers read.
    const std::string telDossier = StringReplace(dossier.DOS_TEL, " ", "", rfReplaceAll);
    for (const KQ::KELPosition& p : f->Telephones)
      if (!ContenuDansPaniere(p.text, telDossier)) {
        copier(FTelephone, p, p.text);
        break;
      }
  }
  if (FEmail.Text.empty()) {
    const std::string emailDossier = Trim(dossier.DOS_ADR_EMAIL);
    for (const KQ::KELPosition& p : f->Emails)
      if (!ContenuDansPaniere(p.text, emailDossier)) {
        copier(FEmail, p, p.text);
        break;
      }
  }
  // With no account name read, the frame of the SIREN is borrowed to show where the third party
  // appears. The text stays empty, and the page test avoids using a frame from another page.
  if (FNomCompte.Text.empty() && !FSiren.Text.empty() && FSiren.Page == page) {
    FNomCompte.Left = FSiren.Left;
    FNomCompte.Right = FSiren.Right;
    FNomCompte.Top = FSiren.Top;
    FNomCompte.Bottom = FSiren.Bottom;
    FNomCompte.Page = FSiren.Page;
  }
  if (f->TTC) {
    Currency total;
    try {
      // The module gives the total in hundredths: "12050" becomes 120.50. A text that cannot be
      // converted gives zero.
      total = Currency::DepuisDouble(KELChaine::ConvertirChaineEnCurr(f->TTC->text).EnDouble() / 100);
    } catch (const std::exception&) {
      total = Currency();
    }
    // On a credit note a negative total is turned positive; FAvoir carries the meaning of the
    // sign.
    if (FAvoir && total < Currency()) total = -total;
    FMontantTTC = TKELPositionMontant();
    FMontantTTC.Montant = total;
    FMontantTTC.Left = f->TTC->left;
    FMontantTTC.Right = f->TTC->right;
    FMontantTTC.Top = f->TTC->top;
    FMontantTTC.Bottom = f->TTC->bottom;
    FMontantTTC.Page = page;
  }
  // All four places are cleared first, otherwise a reading with fewer VAT lines would keep amounts
  // from the previous one.
  for (size_t i = 0; i < 4; ++i) {
    FMontantHT[i] = TKELPositionMontant();
    FMontantTVA[i] = TKELPositionMontant();
    FMontantHT[i].Page = FMontantTVA[i].Page = page;
  }
  FNbHorsTaxe = TLiaisonROXABase::NombreHT(*f);
  for (int32_t i = 0; i < FNbHorsTaxe && i < 4; ++i) {
    FMontantHT[static_cast<size_t>(i)] = TLiaisonROXABase::RecupererHT(*f, i);
    FMontantTVA[static_cast<size_t>(i)] = TLiaisonROXABase::RecupererTVA(*f, i);
    // The assignments above replace the whole position, page included, so the page is set again.
    FMontantHT[static_cast<size_t>(i)].Page = FMontantTVA[static_cast<size_t>(i)].Page = page;
  }
  return true;
}

// Gives the rate of a VAT code as hundredths of a percent in text, 5.5 giving "550", as the module
// expects.
std::string TFactPaniere::TauxPaniere(const std::string& CodeTVA) const {
  TDateTime date = 0;
  // The rate in force depends on the invoice date. When that is missing or unreadable, today is
  // used, with floor removing the time of day.
  if (FDate.Text == "0" || !TryStrToDate(FDate.Text, date)) date = std::floor(Now());
  Currency taux;
  LireTauxTVA(CodeTVA, taux, date);
  return std::to_string(KELFormater::Arrondi(taux.EnDouble() * 100));
}

// Tells the module where the user located an element, then reads the invoice back without a new
// analysis.
void TFactPaniere::MajDonnees(ElementPaniere Element, const TKELPosition& D, const std::string& TVACode) {
  if (!FModeKELFact) return;
  switch (Element) {
    case epTTC: FLiaisonRoxa->DefinirTTC(D.Left, D.Top, D.Right, D.Bottom); break;
    case epHT:
      // A zone before taxes needs its rate, so nothing is sent without a VAT code.
      if (!TVACode.empty()) FLiaisonRoxa->DefinirHT(TauxPaniere(TVACode), D.Left, D.Top, D.Right, D.Bottom);
      break;
    case epTVA:
      if (!TVACode.empty()) FLiaisonRoxa->DefinirTVA(TauxPaniere(TVACode), D.Left, D.Top, D.Right, D.Bottom);
      break;
    case epPiece:
      FLiaisonRoxa->DefinirPiece(D.Left, D.Top, D.Right, D.Bottom);
      // RecupererInfosDLL fills the piece just when it is empty; without this the old text would
      // hide the one from the new zone.
      FPiece.Text.clear();
      break;
    case epDate:
      FLiaisonRoxa->DefinirDate(D.Left, D.Top, D.Right, D.Bottom);
      // Marks the date as absent, for the same reason, so that the new zone is read.
      FDate.Text = "0";
      break;
  }
  RecupererInfosDLL(false);
}

void TFactPaniere::MajDonneesSaisie(ElementPaniere Element, const TLigneEcriture& Ligne, const std::string& TVACode) {
  if (!FModeKELFact) return;
  // The entry line holds its amount on one side: the credit is taken if it is not zero, otherwise
  // the debit.
  const Currency montant = Ligne.LE_CRE_ORG != Currency() ? Ligne.LE_CRE_ORG : Ligne.LE_DEB_ORG;
  // Amounts go to the module as whole hundredths, so 120.50 is sent as "12050".
  const std::string centimes = std::to_string(KELFormater::Arrondi(montant.EnDouble() * 100));
  switch (Element) {
    case epTTC: FLiaisonRoxa->DefinirTTCSaisie(centimes); break;
    // The rate comes from the line's own VAT code here, but from the TVACode argument for the VAT
    // amount below.
    case epHT: FLiaisonRoxa->DefinirHTSaisie(TauxPaniere(Ligne.TVA_CODE), centimes); break;
    case epTVA: FLiaisonRoxa->DefinirTVASaisie(TauxPaniere(TVACode), centimes); break;
    case epPiece:
      FLiaisonRoxa->DefinirPieceSaisie(Ligne.LE_FACTURE.empty() ? Ligne.LE_PIECE : Ligne.LE_FACTURE);
      FPiece.Text.clear();
      break;
    // Nothing is sent for a date here; a typed date goes through MajDateSaisie.
    case epDate: break;
  }
  RecupererInfosDLL(false);
}

void TFactPaniere::MajDateSaisie(const std::string& Date_) {
  if (!FModeKELFact) return;
  FLiaisonRoxa->DefinirDateSaisie(StringReplace(Date_, "/", "", rfReplaceAll));
  RecupererInfosDLL(false);
}

// The XML goes to the user's temporary folder under the fixed name that the destructor removes.
std::string TFactPaniere::RecupererFacturX() { return ExtraireFacturX(FCheminPDF, KELChemin::GetCheminTempUtilisateur()); }

}  // namespace kel
