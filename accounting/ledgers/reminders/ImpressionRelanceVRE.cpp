// The reminder letters through statement-layout documents (see ImpressionRelanceVRE.h).
#include "accounting/ledgers/reminders/ImpressionRelanceVRE.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "accounting/ledgers/reminders/GEDRelance.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/DocumentRTF.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

std::string TxtVre(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
}
// Shared by NomDocument and LireNomDocument, which must agree on it for a name to be read back.
const std::string Separateur = " | Page";

TDocumentRTF DocumentCommentaire(const std::string& Texte) {
  try {
    return LireDocumentRTF(Texte);
  } catch (const EConvertError&) {
    // A rich text whose groups do not balance still prints: its characters as they stand, a paragraph a line.
    TDocumentRTF d;
    std::istringstream lignes(Texte);
    for (std::string l; std::getline(lignes, l);) {
      // getline cuts at the line feed, so a Windows line end leaves a carriage return that would
      // otherwise enter the paragraph.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      TBlocRTF b;
      TSegmentRTF s;
      s.Texte = l;
      b.Paragraphe.Segments.push_back(std::move(s));
      d.Blocs.push_back(std::move(b));
    }
    return d;
  }
}

}  // namespace

TCoordonneesRelance CoordonneesRelance(const std::string& Compte, TReferenceRelance Reference) {
  TCoordonneesRelance c;
  const KELValSQL& v = KELValSQLJet::Instance();
  // Serves both tables, whose address columns differ only by their prefix P. The street line is
  // added even when blank, so it is always the first one; the other lines are added only when they
  // hold something.
  auto adresse = [&c](TKELQuery& Q, const std::string& P) {
    c.Adresse.push_back(Trim(TxtVre(Q, (P + "NUM_VOIE").c_str()) + " " + TxtVre(Q, (P + "NAT_VOIE").c_str())));
    for (const std::string& x : {TxtVre(Q, (P + "CPLT").c_str()), TxtVre(Q, (P + "HAMEAU").c_str()),
                                 Trim(TxtVre(Q, (P + "POSTAL").c_str()) + "  " + TxtVre(Q, (P + "BUREAU").c_str()))})
      if (!x.empty()) c.Adresse.push_back(x);
    const std::string pays = TxtVre(Q, (P + "PAYS").c_str());
    if (!pays.empty()) c.Adresse.push_back(LibellePaysEDI(pays));
  };
  // A dossier found ends the search. Without one for this account, the search goes on in the third
  // parties as for the other references.
  if (Reference == rrDossier) {
    std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE CAB_CODE = " +
                                                                         v.Texte(CodeCabinetEnCours()) + " AND CPT_CODE = " +
                                                                         v.Texte(Trim(Compte)) + " ORDER BY DOS_CODE");
    if (!d->IsEmpty()) {
      c.Trouve = true;
      for (const char* n : {"DOS_TITRE", "DOS_RS", "DOS_PRENOM"})
        if (!TxtVre(*d, n).empty()) c.Nom += (c.Nom.empty() ? "" : " ") + TxtVre(*d, n);
      adresse(*d, "DOS_");
      return c;
    }
  }
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM TIERS WHERE CPT_CODE = " + v.Texte(Trim(Compte)) + " ORDER BY TIER_CODE");
  if (q->IsEmpty()) return c;
  c.Trouve = true;
  // A third party without a company name counts as found but gives neither name nor address, so
  // EvaluerDyna prints blanks instead of raising its "non trouvé" error.
  if (TxtVre(*q, "TIER_RS").empty()) return c;
  for (const char* n : {"TIER_TITRE", "TIER_RS", "TIER_PRENOM"})
    if (!TxtVre(*q, n).empty()) c.Nom += (c.Nom.empty() ? "" : " ") + TxtVre(*q, n);
  adresse(*q, "TIER_");
  return c;
}

TImpressionRelanceVRE::TImpressionRelanceVRE() {
  // By default only the ticked lines of ticked accounts are printed. Paginer puts this text
  // straight after WHERE, so a replacement must be a complete, non-empty condition.
  const std::string vrai = KELValSQLJet::Instance().Booleen(true);
  Filtre = "(CPT_SELECT = " + vrai + ") AND (REL_SELECT = " + vrai + ")";
}

// A path without "_P1" comes back unchanged, and the same file then serves for the first page and
// the following ones.
std::string TImpressionRelanceVRE::FichierSuite(const std::string& FichierP1) { return StringReplace(FichierP1, "_P1", "_P2", rfReplaceAll); }

std::vector<std::string> TImpressionRelanceVRE::ControlerFichiers(const std::string& FichierP1) {
  std::vector<std::string> manquants;
  for (const std::string& f : {FichierP1, FichierSuite(FichierP1)}) {
    std::error_code e;
    if (f.empty() || !std::filesystem::is_regular_file(f, e))
      manquants.push_back("Fichier de relance : " + f + " introuvable.\nVeuillez vérifier le paramétrage des textes de relances.");
  }
  return manquants;
}

std::string TImpressionRelanceVRE::NomDocument(const std::string& Compte, int Page) { return Compte + Separateur + std::to_string(Page); }

bool TImpressionRelanceVRE::LireNomDocument(const std::string& Nom, std::string& Compte, int& Page) {
  const size_t p = Nom.find(Separateur);
  int32_t n = 0;
  // On failure Compte and Page keep the values the caller gave them. "411DUP | Page2" gives
  // "411DUP" and 2.
  if (p == std::string::npos || !TryStrToInt(Nom.substr(p + Separateur.size()), n)) return false;
  Compte = Nom.substr(0, p), Page = n;
  return true;
}

// One pass over the lines builds the list of documents to print and gives each line its place,
// written to IDX_VRE at the end. EvaluerDyna finds the lines by that place and PagesSuivantes uses
// the counts refilled here, so this must run before the documents are evaluated.
std::vector<TDocumentRelanceVRE> TImpressionRelanceVRE::Paginer(const std::string& FichierP1) {
  FRelances.RemplirKbmTxtRelance();
  FRelances.RemplirKbmRelanceLigneSelect();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // Dropped first because the CREATE would fail on a table left by an earlier run. It holds a
  // single row, and its name goes into the link that follows each file name.
  KELBdd::DetruireTableTemp(temp, "TMP_REL_VRE");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_REL_VRE (TR_CODE INTEGER)");
  KELBdd::ExecuterSQL(temp, "CREATE UNIQUE INDEX PrimaryKey ON TMP_REL_VRE (TR_CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_REL_VRE (TR_CODE) VALUES (1)");
  DataModuleBDDCommun().RafraichirDBTemp();

  const std::string lie = ";DB_TEMP;TMP_REL_VRE";
  const std::string suite = FichierSuite(FichierP1);
  struct TRang {
    int Numero;
    std::string Idx;
  };
  // Places are kept here and written once the query is closed, so TMP_RELANCE is not updated while
  // it is being read.
  std::vector<TRang> rangs;
  std::vector<TDocumentRelanceVRE> docs;
  FCompteAvecDocLie = false;
  // The store counts only when it answers; a letter then prints without its documents.
  const bool ged = DocumentGED && Ged != nullptr && Ged->Connecter();
  // Kept for the whole run, not per account: a document linked to several lines is appended once,
  // after the letter of the first account that refers to it.
  std::set<std::string> vues;
  std::vector<std::string> pieces;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        temp, "SELECT NUMERO, CPT_CODE, ECR_GED, LE_GED FROM TMP_RELANCE WHERE " + Filtre +
                  " ORDER BY CPT_CODE, ECR_DATE, NUM_PIECE, LIB_ECR, NUMERO");
    std::string courant;
    int page = 1, ligne = 1;
    bool continuation = false;
    // Appends the linked files behind the pages of the current account, continuing its page
    // numbers: after a two-page letter the first file is page 3. It uses courant and page, so it
    // must run before they move on to the next account.
    auto joindre = [&] {
      FCompteAvecDocLie = !pieces.empty();
      for (const std::string& f : pieces) docs.push_back({NomDocument(courant, ++page), f + lie});
      pieces.clear();
    };
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string compte = TxtVre(*q, "CPT_CODE");
      // The test on docs covers the first row, whose account could be blank and so equal the
      // initial value of courant.
      if (docs.empty() || compte != courant) {
        if (!docs.empty()) joindre();
        courant = compte, page = 1, ligne = 1, continuation = false;
        docs.push_back({NomDocument(compte, page), FichierP1 + lie});
      }
      if (ligne > (continuation ? LignesPageSuite : LignesPremierePage)) {
        ++page, ligne = 1, continuation = true;
        docs.push_back({NomDocument(compte, page), suite + lie});
      }
      rangs.push_back({q->FieldByName("NUMERO").AsInteger(), Format("P%d#%.2d", page, ligne)});
      ++ligne;
      if (!ged) continue;
      // The entry's own reference comes before the line's. The document number is what follows the
      // first semicolon; a reference without one, or with something other than a number after it,
      // is passed over.
      std::string reference = TxtVre(*q, "ECR_GED");
      if (reference.empty()) reference = TxtVre(*q, "LE_GED");
      int32_t id = 0;
      const size_t pv = reference.find(';');
      if (reference.empty() || vues.count(reference) || pv == std::string::npos || !TryStrToInt(Trim(reference.substr(pv + 1)), id))
        continue;
      const std::string fichier = Ged->TrouverDocument(id);
      // Only PDF documents follow a letter; the others stay in the store.
      if (fichier.empty() || LowerCase(std::filesystem::path(fichier).extension().string()) != ".pdf") continue;
      // Marked as seen only once its file is accepted, so a reference that gave no PDF is tried
      // again if a later line carries it.
      vues.insert(reference);
      pieces.push_back(fichier);
    }
    // The loop adds linked files when the account changes, which never happens after the last one.
    if (!docs.empty()) joindre();
  }
  const KELValSQL& v = KELValSQLJet::Instance();
  // One transaction around the updates, committed by Valider after the last line has its place.
  TTransactionEcriture bloc(temp);
  for (const TRang& r : rangs)
    KELBdd::ExecuterSQL(temp, "UPDATE TMP_RELANCE SET IDX_VRE = " + v.Texte(r.Idx) + " WHERE NUMERO = " + std::to_string(r.Numero));
  bloc.Valider();
  return docs;
}

// The order is top text, 23 empty paragraphs, annotation, two empty paragraphs, bottom text.
// Without a bottom text the 23 are left out and the annotation, still followed by its two, comes
// straight after the top text.
std::string TImpressionRelanceVRE::TexteCommentaire(const std::string& Haut, const std::string& Bas, const std::string& Annotation) {
  TDocumentRTF d = Trim(Haut).empty() ? TDocumentRTF() : DocumentCommentaire(Haut);
  auto ajouter = [&d](const std::string& Texte) {
    const TDocumentRTF a = DocumentCommentaire(Texte);
    d.Blocs.insert(d.Blocs.end(), a.Blocs.begin(), a.Blocs.end());
  };
  auto sauts = [&d](int N) { d.Blocs.insert(d.Blocs.end(), static_cast<size_t>(N), TBlocRTF()); };
  if (!Trim(Bas).empty()) {
    sauts(23);
    if (!Trim(Annotation).empty()) {
      ajouter(Annotation);
      sauts(2);
    }
    ajouter(Bas);
  } else if (!Trim(Annotation).empty()) {
    ajouter(Annotation);
    sauts(2);
  }
  return EcrireDocumentRTF(d);
}

std::string TImpressionRelanceVRE::NomCommentaire(const std::string& FichierEtat, const std::string& Compte) {
  // The stem drops folder and extension: "Rel_P1.doc" and account 411DUP give "Rel_P1_411DUP.cmt".
  return std::filesystem::path(FichierEtat).stem().string() + "_" + Trim(Compte) + ".cmt";
}

std::string TImpressionRelanceVRE::EcrireCommentaire(const std::string& FichierEtat, const std::string& Compte,
                                                     const std::string& Repertoire) const {
  const std::string nom = NomCommentaire(FichierEtat, Compte);
  const std::filesystem::path chemin = std::filesystem::path(Repertoire) / nom;
  std::error_code e;
  // The earlier comment goes first, so that an account not found below does not leave an old text
  // to be printed. A file that was not there is no error.
  std::filesystem::remove(chemin, e);
  const std::string compte = Trim(Compte);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                      "SELECT NIV_REL, LIB_CPT, REGROUP FROM TMP_RELANCE WHERE CPT_CODE = " +
                                                          KELValSQLJet::Instance().Texte(compte) + " ORDER BY NUMERO");
  if (q->IsEmpty()) throw EGestion(Format("Compte \"%s\" non trouvé !", compte));
  // Levels above 9 use the texts of level 9.
  const int niveau = std::min(q->FieldByName("NIV_REL").AsInteger(), 9);
  const std::string regroup = TxtVre(*q, "REGROUP"), libelle = TxtVre(*q, "LIB_CPT");
  const Currency solde = TRelances::TrouverSoldeReLance(compte);
  // Top and bottom texts go through the same call, so both show the same balance, currency choice
  // and label.
  auto formater = [&](const char* Colonne) {
    return FRelances.FormatageTexteRelance(FRelances.RecupererTexteRelance(Colonne, niveau, Origine), compte, Reference, solde,
                                           ChoixDevise, ItemDevise, regroup, libelle);
  };
  const std::string texte = TexteCommentaire(formater("LET_TXT_HAUT"), Trim(formater("LET_TXT_BAS")),
                                             Annotation ? Annotation(compte) : std::string());
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f << texte;
  // Closed before the test because the last bytes may be written only now, and a full disk would
  // otherwise go unnoticed.
  f.close();
  if (!f) throw EGestion(Format("Impossible d'écrire le fichier \"%s\".", chemin.string()));
  return nom;
}

bool TImpressionRelanceVRE::PagesSuivantes(const std::string& Compte, int Page) const {
  // An account absent from the counts has 0 lines, hence no following page.
  auto s = FRelances.KbmRelanceLigneSelect().find(Trim(Compte));
  const int n = s == FRelances.KbmRelanceLigneSelect().end() ? 0 : s->second.first;
  // The right side is what pages 1 to Page can hold together. With capacities of 20 and 40, an
  // account of 61 lines has a page after page 1 (61 > 20) and after page 2 (61 > 60), but none
  // after page 3 (61 > 100).
  return n > LignesPremierePage + (Page - 1) * LignesPageSuite;
}

// The result tells whether the code is known, not whether it has a value: a known code with
// nothing to show returns true with Valeur empty, and false is left for codes not handled here.
bool TImpressionRelanceVRE::EvaluerDyna(const std::string& Document, const std::string& Code, std::string& Valeur) const {
  std::string compte;
  int page = 1;
  LireNomDocument(Document, compte, page);
  const KELValSQL& v = KELValSQLJet::Instance();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  Valeur.clear();
  if (Code == "DESIGNATION_TIERS" || Code == "ADRESSE_TIERS") {
    const TCoordonneesRelance c = CoordonneesRelance(compte, Reference);
    if (!c.Trouve) throw EGestion(Format("Compte \"%s\" non trouvé !", compte));
    if (Code == "DESIGNATION_TIERS") {
      Valeur = c.Nom;
    } else {
      for (const std::string& l : c.Adresse) Valeur += (Valeur.empty() ? "" : "\r\n") + l;
    }
    return true;
  }
  // Must stay ahead of the prefix loop: this code also contains "DATE_", and there it would end as
  // a line field without a number, hence blank.
  if (Code == "DATE_DU_JOUR") {
    if (DateDuJour) Valeur = "Le " + DateToStr(Aujourdhui ? Aujourdhui() : Now());
    return true;
  }
  if (Code == "AVERTISSEMENT") {
    // Looks at all the account's rows, unticked ones included.
    if (KELBdd::ExisteClause(temp, "TMP_RELANCE", "WHERE CPT_CODE = " + v.Texte(compte) + " AND DIFF_REGL = " + v.Booleen(true)))
      Valeur = "Attention, ce compte possède des écritures dont les échéances ne sont pas dans le mode de règlement demandé.";
    return true;
  }
  if (Code == "SUITE") {
    if (PagesSuivantes(compte, page)) Valeur = "Suite";
    return true;
  }
  if (Code == "SOLDE_DEBIT" || Code == "SOLDE_CREDIT") {
    // The balance belongs to the last page of the letter; earlier pages leave both boxes blank.
    if (PagesSuivantes(compte, page)) return true;
    auto s = FRelances.KbmRelanceLigneSelect().find(compte);
    const Currency solde = s == FRelances.KbmRelanceLigneSelect().end() ? Currency() : s->second.second;
    // The sign picks the box: a balance of 150 fills SOLDE_DEBIT and leaves SOLDE_CREDIT blank,
    // and a zero balance fills neither.
    if (Code == "SOLDE_DEBIT" ? solde > Currency() : solde < Currency())
      Valeur = KELFormater::Nombre(solde, ktcMonnetaire) + " " + Monnaie;
    return true;
  }
  for (const char* prefixe : {"DATE_", "PIECE_", "ECHEANCE_", "LIBELLE_", "DEBIT_", "CREDIT_"}) {
    if (Code.find(prefixe) == std::string::npos) continue;
    int32_t nn = 0;
    // The line number follows the first underscore: "DEBIT_07" on page 1 looks for the row placed
    // at "P1#07".
    if (!TryStrToInt(Code.substr(Code.find('_') + 1), nn)) return true;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        temp, "SELECT * FROM TMP_RELANCE WHERE CPT_CODE = " + v.Texte(compte) + " AND IDX_VRE = " + v.Texte(Format("P%d#%.2d", page, nn)));
    // The layout has a fixed number of lines, so those beyond the account's last entry are blank,
    // not an error.
    if (q->IsEmpty()) return true;
    const std::string p = prefixe;
    auto date = [&q](const char* N) {
      TField* f = q->FindField(N);
      // A day value below 1 is the zero date of an unset field and prints as blank.
      return f == nullptr || f->IsNull() || f->AsDateTime() < 1 ? std::string() : DateToStr(f->AsDateTime());
    };
    auto montant = [&q](const char* N) {
      TField* f = q->FindField(N);
      const std::string m = KELFormater::Nombre(f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat()), ktcMonnetaire);
      // Zero amounts are left blank so that a line shows only its debit or its credit. The test is
      // on the formatted text, so it depends on KELFormater writing zero as "0,00".
      return m == "0,00" ? std::string() : m;
    };
    if (p == "DATE_") Valeur = date("ECR_DATE");
    else if (p == "PIECE_") Valeur = TxtVre(*q, "NUM_PIECE");
    else if (p == "ECHEANCE_") Valeur = GestionEcheances ? date("DATE_ECH") : std::string();
    else if (p == "LIBELLE_") Valeur = TxtVre(*q, "LIB_ECR");
    else if (p == "DEBIT_") Valeur = montant("DEBIT");
    else Valeur = montant("CREDIT");
    return true;
  }
  return false;
}

}  // namespace kel
