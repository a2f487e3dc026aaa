/*
 * Exchanges the partners of the open dossier between its ASSOCIE table and the client component,
 * in both directions. Reading walks the component's related dossiers, then its correspondents,
 * brings each to a TAssocieRecupere, and finds or inserts the matching row before updating it;
 * rows not met lose their shares. Writing goes the other way: it turns the rows into the text of a
 * script that creates missing addresses or correspondents and their relations, then launches it.
 * Both directions depend on a connection that may be absent, and helpers convert dates, addresses
 * and titles between the two formats.
 */
#include "yearend/partners/EchangeAssociesQuib.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "yearend/partners/LectureAssocies.h"
#include "yearend/partners/RecupAssociesPlaquette.h"

namespace kel {

namespace {

constexpr int32_t ProduitComptaQuib = 1;

std::string LitQuib(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }

// The link of the open dossier, null when the component cannot be reached or does not know the dossier.
std::unique_ptr<TLiaisonDossierBase> LiaisonQuib(TIConnexion* Connexion) {
  // The tests run from left to right, so the connection is attempted only on a non-null object
  // whose base answers. Callers must test the returned pointer.
  if (Connexion == nullptr || !Connexion->MySqlAccessible() || !Connexion->Connecter()) return nullptr;
  std::shared_ptr<KELQuibClientCOM::Dossier> d = Connexion->RecupererDossierProduction(CodeDossierEnCours(), ProduitComptaQuib);
  return d ? std::make_unique<TLiaisonDossierBase>(d) : nullptr;
}

std::string DroiteQuib(std::string T, size_t N) {
  // Cuts to N bytes first and strips trailing blanks afterwards, since the cut itself can leave a
  // blank at the end: "Jean Paul" cut to 5 gives "Jean ", then "Jean".
  T = T.substr(0, std::min(N, T.size()));
  while (!T.empty() && T.back() == ' ') T.pop_back();
  return T;
}

void AdresseQuib(TAssocieRecupere& A, const std::string& A1, const std::string& A2, const std::string& A3) {
  std::string numv, natv;
  DecomposerAdresse(A1, numv, natv);
  int n = 0;
  // "12 rue Haute" gives Nuv 12 and Nav "rue Haute". With "12B rue Haute" the number is not an
  // integer, so it goes back in front of the street and Nav holds the whole "12B rue Haute".
  if (TryStrToInt(numv, n)) {
    A.Nuv = n;
    A.Nav = natv;
  } else {
    A.Nav = Trim(Trim(numv) + " " + natv);
  }
  A.Cplt = Trim(Trim(A2) + " " + Trim(A3));
}

// The shares as the component writes them, with a point or a comma; 0 when unreadable.
Currency PartsQuib(const std::string& T) {
  Currency c;
  // The text is tried as it stands, then with points turned into commas, so that "12.5" is still
  // read where the comma is the decimal separator.
  if (TryStrToCurr(Trim(T), c)) return c;
  std::string t = Trim(T);
  std::replace(t.begin(), t.end(), '.', ',');
  return TryStrToCurr(t, c) ? c : Currency();
}

TDateTime DateQuib(const std::string& T) {
  const std::string t = Trim(T);
  int n = 0;
  TDateTime d = 0;
  // The expected form is yyyymmdd. The length and number tests come before the substr and stoi
  // calls, and TryEncodeDate then refuses impossible days: "19800229" is a date, "19810229" gives
  // 0, which stands for no date in EnregistrerQuib.
  if (t.size() != 8 || !TryStrToInt(t, n)) return 0;
  return TryEncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2)), d) ? d : 0;
}

// Keeps the end of the code, so "75056" gives "056"; a text of three characters or fewer is
// returned whole.
std::string Dernier3Quib(const std::string& T) { return T.size() > 3 ? T.substr(T.size() - 3) : T; }

// The fields a QUIB dossier and a QUIB correspondent give alike: names, tax number, shares, address, contact, birth.
template <class TSource, class TParts>
TAssocieRecupere CommunsQuib(const TSource& X, TParts NbParts) {
  // FJur, Tel, Cop and Insn are left to the caller, because the two sources name them differently;
  // Sir is set for dossiers only.
  TAssocieRecupere a;
  a.Rs = X.Nom;
  a.Pre = X.Prenom;
  a.Jf = X.NomMarital;
  a.Spi = X.Nif;
  a.NBPart = PartsQuib(NbParts);
  AdresseQuib(a, X.Adresse1, X.Adresse2, X.Adresse3);
  a.Cp = X.CodePostal;
  a.Bur = X.Ville;
  a.Pays = X.CodePays;
  a.Mail = X.Email;
  a.Fax = X.Fax;
  a.Dep = X.DepartementNaissance;
  a.Pan = X.CodePaysNaissance;
  a.Nai = DateQuib(X.DateNaissance);
  return a;
}

// A text column equal to a value, an empty value matching a null column too.
std::string EgalQuib(const char* Champ, const std::string& V) {
  // A blank value has to match null and empty text alike, as either can stand for a missing value
  // in the table; otherwise the search would miss the row and a second one would be inserted.
  return Trim(V).empty() ? Format("(%s IS NULL OR %s = '')", Champ, Champ) : std::string(Champ) + " = " + LitQuib(V);
}

// Type is 'M' for a legal person and 'P' for a natural one. The row is identified by name, first
// name, SIRET and birth date; its other columns are then overwritten with the component's values,
// whether the row is new or not.
int32_t EnregistrerQuib(TAssocieRecupere A, char Type, TLiaisonDossierBase& L) {
  // The names are shortened before the search, so that the text compared is the text an earlier
  // import stored. Shortening them only at the insert would make a long name unfindable the next
  // time.
  A.Pre = DroiteQuib(A.Pre, 20);
  A.Rs = DroiteQuib(A.Rs, 50);
  const auto& v = KELValSQLJet::Instance();
  // Without a birth date the row must have none either: a partner already recorded with a date is
  // not matched by a relation that lacks it.
  const std::string date = A.Nai == 0 ? std::string("ASS_DATN IS NULL") : "ASS_DATN = " + v.LaDate(A.Nai);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT ASS_CODE FROM ASSOCIE WHERE ASS_RS = " + LitQuib(A.Rs) + " AND " + EgalQuib("ASS_PRENOM", A.Pre) + " AND " +
                         EgalQuib("ASS_SIRET", A.Sir) + " AND " + date);
  int32_t code = q->Eof() ? 0 : q->FieldByName("ASS_CODE").AsInteger();
  // Closes the search before the table it reads is written to.
  q.reset();
  // Only the identifying columns are inserted here; the update that follows fills the rest for new
  // and known partners alike, so a column is added in one place.
  if (code == 0)
    code = KELBdd::ExecuterSQLInsert("DB_D_COMPTA",
                                     "INSERT INTO ASSOCIE (ASS_RS, ASS_PRENOM, ASS_SIRET" + std::string(A.Nai == 0 ? "" : ", ASS_DATN") + ") VALUES (" +
                                         LitQuib(A.Rs) + ", " + LitQuib(A.Pre) + ", " + LitQuib(A.Sir) + (A.Nai == 0 ? "" : ", " + v.LaDate(A.Nai)) + ")",
                                     true);
  // The legal form and the title share the ASS_TITRE column and the FJur field, so Type also
  // decides which table of codes translates them.
  std::string champs = Format("ASS_MORALE = %s, ASS_TITRE = %s, ASS_NBPART = %s, ASS_NUMV = %d, ASS_NATV = %s, ASS_CP = %s, ASS_BUR = %s, "
                              "ASS_PAYS = %s, ASS_CPLT = %s, ASS_MAIL = %s, ASS_TEL = %s, ASS_FAX = %s, ASS_REP3165 = TRUE",
                              Type == 'P' ? "FALSE" : "TRUE", LitQuib(Type == 'M' ? CodeFormeJuridiqueEDI(A.FJur) : CodeTitreEDI(A.FJur)),
                              KELValSQL::Monnaie(A.NBPart), A.Nuv, LitQuib(A.Nav), LitQuib(A.Cp), LitQuib(A.Bur), LitQuib(L.RecupererCodePays2(A.Pays)), LitQuib(A.Cplt),
                              LitQuib(A.Mail), LitQuib(A.Tel), LitQuib(A.Fax));
  // Marital name, birth place and tax number are written for natural persons only; on a legal
  // person's row these columns keep what they held.
  if (Type == 'P')
    champs += Format(", ASS_NOMJF = %s, ASS_DEPN = %s, ASS_COMN = %s, ASS_COMN_CODE = %s, ASS_PAYSN = %s, ASS_SPI = %s", LitQuib(A.Jf), LitQuib(A.Dep),
                     LitQuib(A.Cop), LitQuib(A.Insn), LitQuib(L.RecupererCodePays2(A.Pan)), LitQuib(A.Spi));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE ASSOCIE SET %s WHERE ASS_CODE = %d", champs, code));
  // The 457 account is a default: the condition leaves an account already given to the partner as
  // it is.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE ASSOCIE SET ASS_NUM_CPT = %s WHERE ASS_CODE = %d AND (ASS_NUM_CPT IS NULL OR ASS_NUM_CPT = '')",
                                            LitQuib(CompleterZerosCompte("457")), code));
  return code;
}

std::string TitreQuib(const std::string& Titre) {
  const std::string t = Trim(Titre);
  // Two titles are spelled differently on the component's side, "M" becoming "MR" and "MLE"
  // becoming "MLLE"; other titles pass through trimmed.
  return t == "M" ? "MR" : t == "MLE" ? "MLLE" : t;
}

std::string DateScriptQuib(const TField& F) {
  if (F.IsNull() || F.AsDateTime() == 0) return {};
  int a = 0, m = 0, j = 0;
  DecodeDate(F.AsDateTime(), a, m, j);
  // Gives the yyyymmdd form that DateQuib reads: 5 March 1980 becomes "19800305". A null or zero
  // date gives an empty text.
  return Format("%04d%02d%02d", a, m, j);
}

// The relation lines of one partner.
void RelationQuib(std::vector<std::string>& S, const std::string& AdrId, const std::string& Adresse, const std::string& Correspondant,
                  const std::string& Parts) {
  // The values are written without quotes, so an argument can be a number known now or the name of
  // a script variable, such as iAdrId, whose value exists only when the script runs.
  S.push_back("oRel:setRubrique(\"ADR_ID\"," + AdrId + ")");
  S.push_back("oRel:setRubrique(\"REL_ADR_ID\"," + Adresse + ")");
  S.push_back("oRel:setRubrique(\"REL_COR_ID\"," + Correspondant + ")");
  S.push_back("oRel:setRubrique(\"RELTYPE_CODE\",\"ASSOCIE\")");
  S.push_back("oRel:setRubrique(\"REL_M_NBPART\"," + Parts + ")");
  S.push_back("oRel:add()");
  S.push_back("");
}

}  // namespace

std::string TexteScriptQuib(const std::string& Texte) {
  std::string r;
  // Values end up between double quotes in the script; a quote inside one is doubled so that it
  // does not close the literal early.
  for (char c : Texte) r += c == '"' ? std::string("\"\"") : c == '#' ? std::string("\"\"") : std::string(1, c);
  return r;
}

// Returns false before any script is built when KELExecute.exe is not found or the connection
// fails, but throws EGestion when reading the dossier fails, so a caller has both outcomes to
// handle.
bool CreerAssociesDansClientQuib(TIConnexion* Connexion) {
  const std::string rep = RepertoireExecutablesGED(true);
  if (rep.empty() || !KELFichier::Existe((std::filesystem::path(rep) / "KELExecute.exe").string())) return false;
  if (Connexion == nullptr || !Connexion->MySqlAccessible() || !Connexion->Connecter()) return false;
  int64_t adrId = 0;
  try {
    const TypeIDossier d = Connexion->GetDossier(IdentifiantDossierGED());
    // An empty or unreadable identifier is brought to 0, which means that no partner lines are
    // built.
    if (!TryStrToInt64(Trim(d.AdrId), adrId)) adrId = 0;
  } catch (const std::exception& e) {
    throw EGestion(Format("Erreur lors de la communication avec %s ! ", "Praxova") + e.what());
  }
  TStringList script;
  if (adrId != 0) {
    // This link may be null although the connection works. Country names are then empty and no
    // existing correspondent is looked up.
    std::unique_ptr<TLiaisonDossierBase> liaison = LiaisonQuib(Connexion);
    const std::string adr = std::to_string(adrId);
    const auto pays = [&liaison](const std::string& P) { return liaison ? liaison->RecupererLibPays(P) : std::string(); };
    for (const char* l : {"oAdr est un CLFicAdress", "oRel est un CLFicRelation", "oCor est un CLFicCorrespondant",
                          "iAdrId est un entier sans signe sur 4", "iCorId est un entier sans signe sur 4", ""})
      script.push_back(l);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM ASSOCIE ORDER BY ASS_CODE");
    for (; !q->Eof(); q->Next()) {
      // Reads a column as script text: null becomes empty and quotes are already doubled, so
      // values from t must not go through TexteScriptQuib again.
      const auto t = [&q](const char* C) { return TexteScriptQuib(q->FieldByName(C).IsNull() ? std::string() : q->FieldByName(C).AsString()); };
      const auto rub = [&script](const char* Objet, const char* Rubrique, const std::string& V) {
        script.push_back(std::string(Objet) + ":setRubrique(\"" + Rubrique + "\",\"" + V + "\")");
      };
      // The rubrics of Objet taken from the partner's columns, in that order.
      const auto colonnes = [&](const char* Objet, std::initializer_list<std::pair<const char*, const char*>> Rubriques) {
        for (const auto& [rubrique, colonne] : Rubriques) rub(Objet, rubrique, t(colonne));
      };
      const std::string parts = KELValSQL::Monnaie(q->FieldByName("ASS_NBPART").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("ASS_NBPART").AsFloat()));
      const std::string voie = TexteScriptQuib(VoieAssocie(q->FieldByName("ASS_NUMV").IsNull() ? 0 : q->FieldByName("ASS_NUMV").AsInteger(),
                                                           q->FieldByName("ASS_NATV").AsString()));
      const bool morale = !q->FieldByName("ASS_MORALE").IsNull() && q->FieldByName("ASS_MORALE").AsBoolean();
      if (morale) {
        int64_t lie = 0;
        const std::string siret = Trim(q->FieldByName("ASS_SIRET").AsString());
        if (!siret.empty() && !TryStrToInt64(Trim(Connexion->RecupererDossierParSIRET(siret).AdrId), lie)) lie = 0;
        // The SIRET is already known to the component, so only the relation to that address is
        // written and no address is created.
        if (lie != 0) {
          RelationQuib(script, adr, std::to_string(lie), "0", parts);
          continue;
        }
        script.push_back("oAdr:raz()");
        rub("oAdr", "TITRE_CODE", TexteScriptQuib(NomTitre2072(q->FieldByName("ASS_TITRE").AsString())));
        // Written directly because rub would put quotes around the 1.
        script.push_back("oAdr:setRubrique(\"ADR_B_MORALE\",1)");
        colonnes("oAdr", {{"ADR_NOM", "ASS_RS"}, {"ADR_SIRET", "ASS_SIRET"}});
        rub("oAdr", "ADR_ADR1", voie);
        colonnes("oAdr", {{"ADR_ADR2", "ASS_CPLT"}, {"POSTAL_CODE", "ASS_CP"}, {"ADR_VILLE", "ASS_BUR"}});
        rub("oAdr", "PAYS_CODE", TexteScriptQuib(pays(q->FieldByName("ASS_PAYS").AsString())));
        colonnes("oAdr", {{"ADR_EMAIL", "ASS_MAIL"}, {"ADR_TEL1", "ASS_TEL"}, {"ADR_FAX", "ASS_FAX"}});
        script.push_back("oAdr:setRubrique(\"SOC_CODE\",oAdr:ExecSelect(\"SELECT SOC_CODE FROM COLLAB WHERE COL_CODE=\"+QUOTE(GETVAR(\"MYUSER\"))))");
        // If the user's row gives no SOC_CODE, the script uses "1" instead.
        script.push_back("SI oAdr:getRubrique(\"SOC_CODE\") = \"\" ALORS oAdr:setRubrique(\"SOC_CODE\",\"1\")");
        script.push_back("");
        script.push_back("iAdrId = oAdr:add()");
        script.push_back("");
        // Opens a block that the SINON and FIN lines at the end of the loop close, so the relation
        // is added only if the address was created.
        script.push_back("SI iAdrId > 0 ALORS");
        RelationQuib(script, adr, "iAdrId", "0", parts);
      } else {
        // Used twice: to look for an existing correspondent and, if there is none, as the birth
        // date of the one created.
        const std::string naissance = DateScriptQuib(q->FieldByName("ASS_DATN"));
        int32_t cor = 0;
        if (liaison) {
          const TypeCorrespondant c = liaison->RecupererCorrespondantCivilite(q->FieldByName("ASS_RS").AsString(), q->FieldByName("ASS_PRENOM").AsString(),
                                                                              q->FieldByName("ASS_NOMJF").AsString(), naissance);
          if (!TryStrToInt(Trim(c.Id), cor)) cor = 0;
        }
        if (cor != 0) {
          // A natural person is related through the dossier's own address plus a correspondent,
          // whereas a legal person has its own address and correspondent "0".
          RelationQuib(script, adr, adr, std::to_string(cor), parts);
          continue;
        }
        rub("oCor", "TITRE_CODE", TexteScriptQuib(TitreQuib(q->FieldByName("ASS_TITRE").AsString())));
        colonnes("oCor", {{"COR_NOM", "ASS_RS"}, {"COR_PRENOM", "ASS_PRENOM"}, {"COR_NOM_MARITAL", "ASS_NOMJF"}, {"COR_NIF", "ASS_SPI"}});
        rub("oCor", "COR_ADR1", voie);
        colonnes("oCor", {{"COR_ADR2", "ASS_CPLT"}, {"POSTAL_CODE", "ASS_CP"}, {"COR_VILLE", "ASS_BUR"}, {"COR_EMAIL", "ASS_MAIL"},
                          {"COR_TEL1", "ASS_TEL"}, {"COR_FAX", "ASS_FAX"}});
        rub("oCor", "COR_DATE_NAISSANCE", naissance);
        colonnes("oCor", {{"COR_DEPTNAISS", "ASS_DEPN"}, {"COR_COMMUNENAISS", "ASS_COMN"}, {"COR_INSEE_COMMUNENAISS", "ASS_COMN_CODE"}});
        rub("oCor", "COR_PAYS_CODE", TexteScriptQuib(pays(q->FieldByName("ASS_PAYSN").AsString())));
        script.push_back("");
        script.push_back("iCorId = oCor:addCorresp(" + adr + ")");
        script.push_back("");
        script.push_back("SI iCorId > 0 ALORS");
        RelationQuib(script, adr, adr, "iCorId", parts);
      }
      // Shared end of both branches, each of which has opened a SI. The partners found in the
      // component leave by continue before this point, having opened none; falling through would
      // give them a FIN without its SI.
      script.push_back("SINON");
      script.push_back("Erreur(oAdr:err_DernierMsgErreur)");
      script.push_back("FIN");
      script.push_back("");
    }
  }
  LancerExecutionKEL(script);
  // True says that partner lines could be built for a known address identifier; it tells nothing
  // of how the launched script ended.
  return adrId != 0;
}

void DecomposerAdresse(const std::string& Ligne, std::string& Numv, std::string& Natv) {
  std::string l = Ligne;
  const size_t virgule = l.find(',');
  // Only the first comma becomes a blank, which lets "12,rue Haute" split like "12 rue Haute".
  if (virgule != std::string::npos) l[virgule] = ' ';
  Numv.clear();
  if (!l.empty() && l[0] >= '0' && l[0] <= '9') {
    // The number runs from a leading digit to the first blank, so "12 bis rue Haute" gives "12"
    // and "bis rue Haute". A line of "12" alone leaves the street empty, and a line starting with
    // a letter leaves the number empty.
    const size_t blanc = l.find(' ');
    Numv = l.substr(0, blanc);
    l = blanc == std::string::npos ? std::string() : l.substr(blanc + 1);
  }
  if (!l.empty() && l[0] == ' ') l.erase(0, 1);
  Natv = Trim(l);
}

std::string CodeFormeJuridiqueEDI(const std::string& Code) {
  // A blank code has no translation, so the query is spared; a code absent from the table also
  // gives an empty text.
  if (Trim(Code).empty()) return {};
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT EDI_CODE FROM EDI_TFJ WHERE STA_CODE = " + LitQuib(Code));
  return q->Eof() ? std::string() : q->FieldByName("EDI_CODE").AsString();
}

bool AssociesPresentsDansClientQuib(TIConnexion* Connexion) {
  std::unique_ptr<TLiaisonDossierBase> l = LiaisonQuib(Connexion);
  // The link is tested first, so an unreachable component answers false just as a dossier without
  // partners does.
  return l && (l->RecupererNbAssoDoss() > 0 || l->RecupererNbAssoCorr() > 0);
}

void RecupererAssociesClientQuib(TIConnexion* Connexion) {
  std::unique_ptr<TLiaisonDossierBase> l = LiaisonQuib(Connexion);
  // Leaving here matters: without a link no code would be collected, and the final update would
  // set the shares of every partner to zero.
  if (!l) return;
  std::vector<int32_t> codes;
  for (int32_t i = 0, n = l->RecupererNbAssoDoss(); i < n; ++i) {
    const TKELRelationDossier rel = l->RecupererKELRelationDossier(i);
    std::shared_ptr<KELQuibClientCOM::Dossier> d = l->RecupererDossierRelation(rel.ID);
    if (!d) continue;
    const TypeIDossier x = l->ConvertirIKELDossierEnTypeIDossier(*d);
    TAssocieRecupere a = CommunsQuib(x, rel.NbParts);
    // FJur carries a legal form code or a title depending on Morale, and the Type passed to
    // EnregistrerQuib below must follow the same test for it to be translated with the right
    // table.
    a.FJur = x.Morale ? x.JurCodeInsee : x.CodeTitre;
    a.Sir = x.SIRET;
    a.Tel = x.Telephone1;
    a.Cop = x.CommuneNaissance;
    a.Insn = Dernier3Quib(x.CodeINSEENaissance);
    codes.push_back(EnregistrerQuib(a, x.Morale ? 'M' : 'P', *l));
  }
  for (int32_t i = 0, n = l->RecupererNbAssoCorr(); i < n; ++i) {
    const TKELRelationCorrespondant rel = l->RecupererKELRelationCorrespondant(i);
    const TypeCorrespondant c = l->RecupererCorrespondantRelation(rel.ID);
    TAssocieRecupere a = CommunsQuib(c, rel.NbParts);
    a.FJur = c.CodeTitre;
    a.Tel = c.Tel1;
    a.Cop = c.VilleNaissance;
    a.Insn = Dernier3Quib(c.CodeInseeNaissance);
    // Correspondents are recorded as natural persons without exception, and their codes join those
    // of the dossiers so that the final update spares both.
    codes.push_back(EnregistrerQuib(a, 'P', *l));
  }
  // The partners no relation names any more keep their row, without shares.
  std::string garder;
  // Builds a list such as "4, 9, 12". When it is empty the NOT IN condition is dropped altogether,
  // since an empty list is not valid SQL, and all nonzero shares are then cleared.
  for (int32_t c : codes) garder += (garder.empty() ? "" : ", ") + std::to_string(c);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE ASSOCIE SET ASS_NBPART = 0 WHERE ASS_NBPART <> 0" +
                                         (garder.empty() ? std::string() : " AND ASS_CODE NOT IN (" + garder + ")"));
}

}  // namespace kel
